-- Input injected through engine.EventSystem.current, aimed at objects by their world rectangles.
local Vector2 = engine.Vector2
local box = ui_box
local canvas = box("Canvas", nil, Vector2.new(1000, 1000))
local ok = box("Ok", canvas, Vector2.new(200, 100), Vector2.new(300, -200))
local button = ok:AddComponent("engine.Button")
local clicks = 0
button.onClick:AddListener(function() clicks = clicks + 1 end)

expect_equal(engine.Rect.new(200, -250, 200, 100), ok.transform.worldRect)
expect_equal(Vector2.new(300, -200), ok.transform.worldCenter)
expect_equal(Vector2.new(300, -200), button.transform.worldCenter, "a component's transform is its object's")
-- The transform as a component, by the names of its classes.
for _, holder in ipairs({ok, button, ok.transform}) do
  for _, name in ipairs({"RectTransform", "Transform", engine.RectTransform}) do
    local transform = holder:GetComponent(name)
    expect_equal("Ok", transform.name)
    expect_equal(Vector2.new(300, -200), transform.worldCenter)
  end
end
expect_equal(button, ok.transform:GetComponent("Button"))
expect_equal(nil, ok.transform:GetComponent("engine.Text"))

local events = engine.EventSystem.current
local centre = ok.transform.worldCenter
events:Tap(centre)
expect_equal(1, clicks, "a tap on the button's centre clicks it")
expect_equal(ok, events.currentSelectedGameObject, "the pressed control is selected")
events:Tap(Vector2.new(0, 0))
events:Tap(Vector2.new(ok.transform.worldRect.x - 1, centre.y))
expect_equal(1, clicks, "taps outside the button do not click it")
expect_equal(nil, events.currentSelectedGameObject, "pressing elsewhere drops the selection")

-- Press and release as separate calls; a press dragged off and released elsewhere is no click.
events:PointerDown(1, centre)
events:PointerUp(1, centre)
expect_equal(2, clicks)
events:PointerDown(2, centre)
events:PointerMove(2, Vector2.new(0, 0))
events:PointerUp(2, Vector2.new(0, 0))
expect_equal(2, clicks)

-- A hidden button takes no tap; the event system still takes scrolls and selections.
ok:SetActive(false)
events:Tap(centre)
expect_equal(2, clicks)
events:Scroll(centre, Vector2.new(0, -1))
events:SetSelectedGameObject(canvas)
expect_equal(canvas, events.currentSelectedGameObject)
events.currentSelectedGameObject = nil
expect_equal(nil, events.currentSelectedGameObject)
events.dragThreshold = 4
expect_equal(4, engine.EventSystem.current.dragThreshold, "every handle names the one event system")

expect_error("bad argument #1 to 'Tap' (expected engine.Vector2, got number)", function() events:Tap(1, 2) end)
