-- The input widgets from Lua, driven by injected pointer input on the stepped clock.
local Vector2, Vector3 = engine.Vector2, engine.Vector3
local events = engine.EventSystem.current
local box = ui_box
local function near(expected, actual, what)
  assert(math.abs(expected - actual) < 1e-5, (what or "value") .. ": expected " .. expected .. ", got " .. actual)
end
local canvas = box("Canvas", nil, Vector2.new(1000, 1000))

-- A scaled button: its settings, a tap, the press and the release.
local button = box("Button", canvas, Vector2.new(200, 100), Vector2.new(-300, 300))
local effect = button:AddComponent("Runtime.ButtonScaleEffect")
near(0.15, effect.duration)
expect_equal(Vector3.new(0.8, 0.8, 0.8), effect.disVector3)
expect_equal(Vector3.new(1, 1, 1), effect.orgVector3)
effect.duration = 0.25
effect.disVector3 = Vector3.new(0.5, 0.5, 1)
events:Tap(button.transform.worldCenter)
testing.Frame(0.25)
near(0.5, button.transform.localScale.x, "pressed")
testing.Frame(0.25)
near(1, button.transform.localScale.x, "released")
expect_equal(false, effect.isPointDown)

-- A pointer relay: callbacks assigned directly, the drag's data as a table.
local relay = box("Relay", canvas, Vector2.new(100, 100)):AddComponent("Runtime.PointerEvent")
local seen = {}
relay.onClick = function() seen[#seen + 1] = "click" end
relay.onBeginDragon = function(e) seen[#seen + 1] = "begin " .. e.pointerId end
relay.onDrag = function(e) seen[#seen + 1] = string.format("drag %d by %d", e.position.x, e.delta.x) end
relay.onEndDrag = function(e) seen[#seen + 1] = "end " .. tostring(e.dragging) .. " " .. e.pointerDrag.name end
events:Tap(Vector2.new(0, 0))
events:PointerDown(3, Vector2.new(0, 0))
events:PointerMove(3, Vector2.new(20, 0))
assert(Runtime.PointerEvent.sOneMove and relay.isCurMove)
events:PointerUp(3, Vector2.new(20, 0))
assert(not Runtime.PointerEvent.sOneMove and not relay.isCurMove)
expect_equal("click,begin 3,drag 20 by 20,end true Relay", table.concat(seen, ","))
relay.onClick = nil
expect_equal(nil, relay.onClick)
events:Tap(Vector2.new(0, 0))
expect_equal(4, #seen)

-- A switch: clicks on its buttons, IsOn raising also when unchanged, Interactable.
local holder = GameObject.Create("Switch", canvas)
local onButton = box("On", holder, Vector2.new(100, 50), Vector2.new(-100, -300)):AddComponent("engine.Button")
local offButton = box("Off", holder, Vector2.new(100, 50), Vector2.new(100, -300)):AddComponent("engine.Button")
local switch = holder:AddComponent("Runtime.UISwitch")
switch.btnOn = onButton
switch.btnOff = offButton
local states = {}
switch.onSwitchChanged:AddListener(function(on) states[#states + 1] = tostring(on) end)
expect_equal(true, switch.IsOn)
events:Tap(onButton.transform.worldCenter)
expect_equal(false, switch.IsOn)
expect_equal(false, onButton.gameObject.activeSelf)
expect_equal(true, offButton.gameObject.activeSelf)
switch.IsOn = false
expect_equal("false,false", table.concat(states, ","))
switch.Interactable = false
expect_equal(false, switch.Interactable)
expect_equal(false, offButton.interactable)
switch.isOn = true  -- the plain field: no event, no refresh
expect_equal(2, #states)
expect_equal(false, onButton.gameObject.activeSelf)
switch:ChangeSwitchState()
expect_equal(true, onButton.gameObject.activeSelf)

-- A dropdown: a template list with a scroll view whose content holds the item template.
local function top(object)
  object.transform.anchorMin = Vector2.new(0, 1)
  object.transform.anchorMax = Vector2.new(1, 1)
  object.transform.pivot = Vector2.new(0.5, 1)
  object.transform.sizeDelta = Vector2.new(0, 30)
end
local field = box("Dropdown", canvas, Vector2.new(300, 40), Vector2.new(300, 0))
local template = box("Template", field, Vector2.new(300, 90), Vector2.new(0, -65))
local content = GameObject.Create("Content", template)
top(content)
local item = box("Item", content, Vector2.new(0, 30))
top(item)
item:AddComponent("engine.Button")
GameObject.Create("Text", item):AddComponent("engine.Text")
template:AddComponent("engine.ScrollRect").content = content
template:SetActive(false)
local dropdown = field:AddComponent("Runtime.DropdownExtend")
dropdown.template = template
dropdown.captionText = GameObject.Create("Label", field):AddComponent("engine.Text")
dropdown:AddOptions({"red", "green", "blue", "cyan", "magenta", "yellow"})
expect_equal(6, #dropdown.options)
expect_equal("red", dropdown.captionText.text)
expect_equal(nil, dropdown.mDropdownList)
local notes = {}
dropdown:SetOnClikEvent(function() notes[#notes + 1] = "click" end)
dropdown:SetDestroyBlockerEvent(function() notes[#notes + 1] = "closed" end)
dropdown.onValueChanged:AddListener(function(value) notes[#notes + 1] = "value " .. value end)
events:Tap(field.transform.worldCenter)
assert(dropdown:IsExpanded())
local list = dropdown.mDropdownList
expect_equal("Dropdown List", list.name)
expect_equal(template.transform.worldRect, list.transform.worldRect)
local listContent = list:GetComponent("ScrollRect").content
dropdown:JunmpTo(0)
expect_equal(Vector2.new(0, 0), listContent.transform.anchoredPosition)
-- bottom 150, list 90, item 30, half of three truncated to 1.
dropdown:JunmpTo(4)
expect_equal(Vector2.new(0, 90), listContent.transform.anchoredPosition)
dropdown:JunmpTo(4)
expect_equal(Vector2.new(0, 180), listContent.transform.anchoredPosition)
listContent.transform.anchoredPosition = Vector2.new(0, 0)
events:Tap(Vector2.new(300, -95))  -- the third item
expect_equal(2, dropdown.value)
expect_equal("blue", dropdown.captionText.text)
expect_equal("click,value 2,closed", table.concat(notes, ","))
testing.Frame()
assert(EngineObjectExtention.IsNull(dropdown.mDropdownList))

-- A slider telling its presses and releases.
local slider = box("Slider", canvas, Vector2.new(400, 20), Vector2.new(0, -400)):AddComponent("Runtime.SliderExtend")
local marks = {}
slider:SetPointerDownEvent(function() marks[#marks + 1] = "down " .. slider.value end)
slider:SetPointerUpEvent(function() marks[#marks + 1] = "up" end)
events:Tap(Vector2.new(100, -400))
expect_equal("down 0.75,up", table.concat(marks, ","))
slider:SetPointerDownEvent(nil)
events:Tap(Vector2.new(-100, -400))
expect_equal("down 0.75,up,up", table.concat(marks, ","))
expect_equal(0.25, slider.value)

-- A gradient effect: its settings as properties, its gradient shared with Lua.
local Color = engine.Color
local title = box("Title", canvas, Vector2.new(200, 100), Vector2.new(-300, -100))
local gradient = title:AddComponent("Runtime.GradientText")
expect_equal(Runtime.GradientText.Type.Horizontal, gradient.GradientType)
expect_equal(Runtime.GradientText.Blend.Multiply, gradient.BlendMode)
expect_equal(0, gradient.Offset)
expect_equal(Color.new(0, 0, 0, 1), gradient.EffectGradient:Evaluate(0))
expect_equal(Color.new(1, 1, 1, 1), gradient.EffectGradient:Evaluate(2), "clamped")
gradient.GradientType = Runtime.GradientText.Type.Vertical
gradient.BlendMode = Runtime.GradientText.Blend.Add
gradient.Offset = 0.25
expect_equal(Runtime.GradientText.Type.Vertical, gradient.GradientType)
expect_equal(0.25, gradient.Offset)
local redToBlue = engine.Gradient.new()
redToBlue:SetKeys({{color = Color.new(0, 0, 1, 1), time = 1}, {color = Color.new(1, 0, 0, 1), time = 0}},
                  {{alpha = 0.5, time = 0}})
expect_equal(Color.new(0.5, 0, 0.5, 0.5), redToBlue:Evaluate(0.5))
expect_equal(0, redToBlue.colorKeys[1].time, "keys sorted by time")
gradient.EffectGradient = redToBlue
assert(gradient.EffectGradient == redToBlue)
testing.Frame()

-- Masks hand their rectangle to the particle systems' shared materials below them.
local maskObject = box("Mask", canvas, Vector2.new(100, 100), Vector2.new(-300, -300))
maskObject:AddComponent("Runtime.Mask2DEffect")
local fx = GameObject.Create("Fx", maskObject)
local system = fx:AddComponent("engine.ParticleSystem")
local renderer = fx:AddComponent("engine.ParticleSystemRenderer")
local material = engine.Material.new("Particles/Clipped")
renderer.sharedMaterial = material
assert(system.renderer == renderer and renderer.sharedMaterial == material)
expect_equal(nil, material:GetFloat("_MinX"))
maskObject.transform.sizeDelta = Vector2.new(200, 100)
testing.Frame()
expect_equal(-400, material:GetFloat("_MinX"))
expect_equal(-350, material:GetFloat("_MinY"))
expect_equal(-200, material:GetFloat("_MaxX"))
expect_equal(-250, material:GetFloat("_MaxY"))
maskObject.transform.anchoredPosition = Vector2.new(-300, -200)
testing.Frame(1)
expect_equal(-250, material:GetFloat("_MinY"), "updated again a second later")
local stencil = box("Stencil", canvas, Vector2.new(50, 50), Vector2.new(400, 400)):AddComponent("Runtime.MaskEffect")
assert(stencil.enabled)

-- The tap effect: a pool of copies of the template from the common bundle under "Canvas".
testing.Ship("common_prefabs.unity3d", testing.BundleBytes("common_prefabs.unity3d", {
  ["fx_zazedad.json"] = '{"name": "fx_zazedad", "active": false, "sizeDelta": [64, 64]}',
}))
testing.Frame()
local tapEffect = GameObject.Create("AppMain"):AddComponent("Runtime.ScreenClickEffect")
expect_equal(5, Runtime.ScreenClickEffect.max)
assert(tapEffect.canvas == canvas and tapEffect.canvasRt == canvas)
assert(testing.SettleUntil(function() return tapEffect.effectGo ~= nil end))
events:Tap(Vector2.new(120, 80))
testing.Frame()
expect_equal(false, tapEffect.mEReady[1])
local shown = GameObject.Find("fx_zazedad")
assert(shown and shown.activeSelf)
expect_equal(Vector2.new(120, 80), shown.transform.anchoredPosition)
tapEffect:PlayEffect(Vector2.new(-10, 20))
testing.Frame(1.5)
expect_equal(true, tapEffect.mEReady[1])
expect_equal(true, tapEffect.mEReady[2])
expect_equal(false, tapEffect.mEReady[3], "never used")
expect_equal(false, shown.activeSelf)
