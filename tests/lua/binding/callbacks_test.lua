-- Lua functions as callbacks of the host's own events and loads.

-- An error inside a callback is logged with its traceback; the caller goes on.
local function failing_listener() error("listener broke") end
testing.ClearLog()
local missing = Runtime.AssetBundleManager.LoadAssetBundle("missing.unity3d", function(ok)
  failing_listener()
end)
assert(testing.SettleUntil(function() return missing.IsCompleted end))
local log = testing.ErrorLog()
assert(log:find("Lua callback failed:", 1, true), log)
assert(log:find("listener broke", 1, true), log)
assert(log:find("stack traceback:", 1, true), log)
assert(log:find("failing_listener", 1, true), "the traceback names the function\n" .. log)

-- Button clicks reach Lua listeners; an error in one is logged and the frame goes on.
local go = GameObject.Create("Button")
local button = go:AddComponent("engine.Button")
local clicks = 0
local function count() clicks = clicks + 1 end
button.onClick:AddListener(count)
button.onClick:AddListener(function() error("click handler broke") end)
testing.ClearLog()
assert(button:Click())
expect_equal(1, clicks)
assert(testing.ErrorLog():find("click handler broke", 1, true))
button.onClick:RemoveListener(count)
button:Click()
expect_equal(1, clicks, "a removed listener is not called")
button.onClick:RemoveAllListeners()
testing.ClearLog()
button.onClick:Invoke()
expect_equal("", testing.ErrorLog())
testing.Frame()

-- A slider's listener gets the new value.
local slider = go:AddComponent("engine.Slider")
local value
slider.onValueChanged:AddListener(function(v) value = v end)
slider.value = 0.75
expect_equal(0.75, value)

-- A callback the C++ side drops gives its function back to Lua's collector.
local weak = setmetatable({}, {__mode = "v"})
do
  local f = function() end
  weak[1] = f
  testing.Hold(f)
end
collectgarbage()
assert(weak[1], "held from C++")
testing.CallHeld()
testing.Drop()
collectgarbage()
assert(weak[1] == nil, "released once C++ dropped it")

-- A listener may destroy its own button; the others of that click still run, and the button then
-- reads as absent.
local doomed = GameObject.Create("Doomed")
local doomedButton = doomed:AddComponent("engine.Button")
local after = false
doomedButton.onClick:AddListener(function() GameObject.DestroyImmediate(doomed) end)
doomedButton.onClick:AddListener(function() after = true end)
testing.ClearLog()
doomedButton:Click()
assert(after, "the next listener ran")
assert(doomedButton:IsNull())
expect_equal("", testing.ErrorLog())
expect_error("the object of type engine.Button has been destroyed", function()
  doomedButton.onClick:AddListener(print)
end)
