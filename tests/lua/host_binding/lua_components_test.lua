-- The Lua-bound components from Lua: Runtime.LuaUIObject's and Runtime.LuaAnimationEventTrace's
-- callbacks, Runtime.LuaBehaviour's members, Runtime.Injection and Runtime.LuaElementType.
expect_equal(0, Runtime.LuaElementType.Text)
expect_equal(6, Runtime.LuaElementType.RectMask2D)
expect_equal(7, Runtime.LuaElementType.Button)
expect_equal(14, Runtime.LuaElementType.SceneObject)

-- A UI object's callbacks, each called without arguments.
local notes = {}
local function noter(what)
  return function(...) notes[#notes + 1] = what .. select("#", ...) end
end
local function taken()
  local text = table.concat(notes, ",")
  notes = {}
  return text
end
local panel = GameObject.Create("Panel")
panel:SetActive(false)
local ui = panel:AddComponent("Runtime.LuaUIObject")
ui:SetStartEvent(noter("start"))
ui:SetDestroyEvent(noter("destroy"))
ui:SetEnableEvent(noter("enable"))
ui:SetDisableEvent(noter("disable"))
ui:SetOnGUIEvent(noter("gui"))
panel:SetActive(true)
testing.Frame()
expect_equal("enable0,start0,gui0", taken())
expect_error("expected function", function() ui:SetStartEvent(5) end)

-- An error inside a callback is logged with its traceback; the frame goes on to the next object.
local later = GameObject.Create("Later"):AddComponent("Runtime.LuaUIObject")
later:SetOnGUIEvent(noter("later gui"))
local function broken_gui() error("gui broke") end
ui:SetOnGUIEvent(function() broken_gui() end)
testing.ClearLog()
testing.Frame()
expect_equal("later gui0", taken())
local log = testing.ErrorLog()
assert(log:find("gui broke", 1, true), log)
assert(log:find("stack traceback:", 1, true), log)
assert(log:find("broken_gui", 1, true), "the traceback names the function\n" .. log)

-- nil clears a callback; destruction calls the destroy callback after the disable one.
ui:SetOnGUIEvent(nil)
later:SetOnGUIEvent(nil)
testing.Frame()
GameObject.DestroyImmediate(panel)
expect_equal("disable0,destroy0", taken())
assert(EngineObjectExtention.IsNull(ui))

-- Animation events with a text, an integer or a float; an event without a callback does nothing.
local trace = GameObject.Create("Animated"):AddComponent("Runtime.LuaAnimationEventTrace")
trace:OnHandleAnimationEventS("nobody listens")
trace:OnHandleAnimationEventI(1)
trace:OnHandleAnimationEventF(1)
local got = {}
trace:SetAnimationEventS(function(...) got.s = {...} end)
trace:SetAnimationEventI(function(...) got.i = {...} end)
trace:SetAnimationEventF(function(...) got.f = {...} end)
trace:OnHandleAnimationEventS("hit\0twice")
trace:OnHandleAnimationEventI(42)
trace:OnHandleAnimationEventF(0.25)
expect_equal(1, #got.s)
expect_equal("hit\0twice", got.s[1])
expect_equal(42, got.i[1])
expect_equal("integer", math.type(got.i[1]))
expect_equal(0.25, got.f[1])
trace:SetAnimationEventI(function() error("event broke") end)
testing.ClearLog()
trace:OnHandleAnimationEventI(7)
assert(testing.ErrorLog():find("event broke", 1, true))
expect_error("bad argument #1 to 'OnHandleAnimationEventI' (expected integer",
             function() trace:OnHandleAnimationEventI("x") end)

-- A behaviour's script, interval and injections set from Lua before it comes to life.
local target = GameObject.Create("Target")
local scripted = GameObject.Create("Scripted")
scripted:SetActive(false)
local behaviour = scripted:AddComponent("Runtime.LuaBehaviour")
expect_equal(1.0, behaviour.GCInterval)
expect_equal(nil, behaviour.luaScript)
expect_equal(nil, behaviour.luaScriptAsset)
expect_equal(0, #behaviour.injections)
behaviour.GCInterval = 2.5
behaviour.luaScript = "function awake() _G.seen = target.name .. ' ' .. tostring(self ~= nil) end"
local injection = Runtime.Injection.new("target", target, Runtime.LuaElementType.Button)
expect_equal("target", injection.name)
assert(injection.value == target)
expect_equal(7, injection.type)
behaviour.injections = {injection}
scripted:SetActive(true)
expect_equal("Target true", seen)
expect_equal(2.5, behaviour.GCInterval)
expect_equal("number", type(Runtime.LuaBehaviour.lastGCTime))

-- The list reads as copies: changing one changes nothing on the component.
local list = behaviour.injections
expect_equal(1, #list)
expect_equal("target", list[1].name)
assert(list[1].value == target)
expect_equal(Runtime.LuaElementType.Button, list[1].type)
list[1].name = "renamed"
expect_equal("target", behaviour.injections[1].name)
expect_error("Runtime.Injection", function() behaviour.injections = {5} end)

-- InjectAttr and Compile again, on the same environment.
local other = GameObject.Create("Other")
behaviour.injections = {Runtime.Injection.new("target", other)}
behaviour:InjectAttr()
behaviour.luaScript = "_G.seen = target.name"
behaviour:Compile()
expect_equal("Other", seen)
behaviour.luaScript = "this is not Lua"
expect_error("LuaScript", function() behaviour:Compile() end)

-- A template in a bundle authors a behaviour whose injections name other objects of the template.
local bundle = engine.AssetBundle.LoadFromMemory(testing.BundleBytes("dialog.unity3d", {
  ["dialog.json"] = [[{"name": "Dialog", "children": [
      {"name": "Panel", "children": [{"name": "Title", "components": [{"type": "Text", "text": "hello"}]}]},
      {"name": "Script", "components": [{"type": "Runtime.LuaBehaviour", "GCInterval": 4,
        "luaScript": "function awake() _G.titled = title.text .. ' in ' .. panel.name end",
        "injections": [{"name": "title", "value": {"ref": "Panel/Title", "component": "Text"}, "type": "Text"},
                       {"name": "panel", "value": {"ref": "Panel"}}]}]}]}]],
}))
local dialog = bundle:LoadAsset("dialog", "engine.TemplateAsset"):Instantiate()
expect_equal("hello in Panel", titled)
local authored = dialog.transform:Find("Script").gameObject:GetComponent("Runtime.LuaBehaviour")
expect_equal(4, authored.GCInterval)
local title = dialog.transform:Find("Panel/Title").gameObject:GetComponent("Text")
assert(authored.injections[1].value == title)
expect_equal(Runtime.LuaElementType.Text, authored.injections[1].type)
expect_equal(Runtime.LuaElementType.SceneObject, authored.injections[2].type)
GameObject.DestroyImmediate(dialog)
assert(EngineObjectExtention.IsNull(authored))
