-- The game's home screen, kept under the tour's other screens: a title shaded by a gradient, a
-- Play button that shrinks while pressed and a sound switch, each used as a player would.
local wait = require("tour.wait")
local Vector2, Color = engine.Vector2, engine.Color

local step = {name = "home"}

local GOLD, ORANGE = Color.new(1, 0.86, 0.35, 1), Color.new(0.95, 0.45, 0.1, 1)
local INK = Color.new(0.2, 0.16, 0.12, 1)

local function Box(name, parent, size, position)
  local object = engine.GameObject.Create(name, parent)
  object.transform.sizeDelta = size
  object.transform.anchoredPosition = position or Vector2.new(0, 0)
  return object
end

local function Cover(name, parent, color)
  local object = Box(name, parent, Vector2.new(0, 0))
  object.transform.anchorMin = Vector2.new(0, 0)
  object.transform.anchorMax = Vector2.new(1, 1)
  object:AddComponent("engine.Image").color = color
  return object
end

local function Label(parent, text, size, color)
  local object = Cover("Label", parent, Color.new(0, 0, 0, 0))
  engine.Object.Destroy(object:GetComponent("engine.Image"))
  local label = object:AddComponent("engine.Text")
  label.text, label.fontSize, label.color = text, size, color
  label.alignment = engine.TextAnchor.MiddleCenter
  label.raycastTarget = false
  return label
end

local function Button(name, parent, size, position, color, text)
  local object = Box(name, parent, size, position)
  object:AddComponent("engine.Image").color = color
  local button = object:AddComponent("engine.Button")
  Label(object, text, 30, INK)
  return button
end

local function Title(screen)
  local object = Box("Title", screen, Vector2.new(900, 120), Vector2.new(0, 200))
  local title = Label(object, "cardshell", 96, Color.new(1, 1, 1, 1))
  title.fontStyle = engine.FontStyle.Bold
  local shade = title.gameObject:AddComponent("Runtime.GradientText")
  local gradient = engine.Gradient.new()
  gradient:SetKeys({{color = ORANGE, time = 0}, {color = GOLD, time = 1}}, {{alpha = 1, time = 0}})
  shade.GradientType = Runtime.GradientText.Type.Vertical
  shade.EffectGradient = gradient
  return shade
end

-- Presses the button, lets the press play, and reads its scale; the same after the release.
local function PressAndRelease(button)
  local events, at = engine.EventSystem.current, button.transform.worldCenter
  events:PointerDown(0, at)
  wait.Seconds(0.3)
  local pressed = button.transform.localScale.x
  events:PointerUp(0, at)
  wait.Seconds(0.3)
  return pressed, button.transform.localScale.x
end

local function Switch(screen)
  local holder = Box("Sound", screen, Vector2.new(240, 64), Vector2.new(0, -200))
  local on = Button("On", holder, Vector2.new(240, 64), Vector2.new(0, 0), Color.new(0.4, 0.8, 0.45, 1), "Sound: on")
  local off = Button("Off", holder, Vector2.new(240, 64), Vector2.new(0, 0), Color.new(0.55, 0.58, 0.6, 1),
                     "Sound: off")
  local switch = holder:AddComponent("Runtime.UISwitch")
  switch.btnOn, switch.btnOff = on, off
  switch.IsOn = true -- shows the "on" button alone
  return switch, on, off
end

function step.Run()
  local screen = Cover("Home", engine.GameObject.Find("Canvas"), Color.new(0.04, 0.2, 0.13, 1))
  step.screen = screen
  local shade = Title(screen)
  local play = Button("Play", screen, Vector2.new(320, 96), Vector2.new(0, 0), Color.new(0.98, 0.78, 0.25, 1), "Play")
  play.gameObject:AddComponent("Runtime.ButtonScaleEffect")
  local switch, on, off = Switch(screen)
  coroutine.yield()
  local top, bottom = shade.EffectGradient:Evaluate(1), shade.EffectGradient:Evaluate(0)
  print(("home: title shaded from gold (%.2f, %.2f, %.2f) at the top to orange (%.2f, %.2f, %.2f)"):format(
    top.r, top.g, top.b, bottom.r, bottom.g, bottom.b))

  local pressed, released = PressAndRelease(play.gameObject)
  print(("home: Play held at scale %.2f, back to %.2f when let go"):format(pressed, released))

  local states = {}
  switch.onSwitchChanged:AddListener(function(isOn) states[#states + 1] = isOn and "on" or "off" end)
  engine.EventSystem.current:Tap(on.transform.worldCenter)
  coroutine.yield()
  engine.EventSystem.current:Tap(off.transform.worldCenter)
  coroutine.yield()
  print("home: sound switched " .. table.concat(states, ", then ") .. "; now " .. (switch.IsOn and "on" or "off"))
end

return step
