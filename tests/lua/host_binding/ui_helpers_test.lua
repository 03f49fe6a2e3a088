-- TabMenu, UIExtensions, UIGrayExtensionMethods and CollectioncExtensionMethods from Lua.
local bar = GameObject.Create("Bar")
local tabs = {}
for i = 0, 2 do
  tabs[i] = GameObject.Create("Tab" .. i, bar)
  tabs[i]:AddComponent("engine.Image")
  tabs[i]:AddComponent("engine.Button")
end
local menu = bar:AddComponent("Runtime.TabMenu")
menu.DefaultIndex = 2
expect_equal(2, menu.DefaultIndex)

local notices = {}
local function record(m, current, previous)
  assert(m == menu)
  notices[#notices + 1] = current.name .. "<" .. (previous and previous.name or "nil")
end
menu:AddSwitchListener(record)
testing.Frame()
expect_equal("Tab2<Tab0", table.concat(notices, ","))
expect_equal(2, menu.CurrentIndex)
expect_equal(0, menu.PrevIndex)
assert(menu.Current == tabs[2])
expect_equal(false, tabs[2]:GetComponent("Button").interactable)

-- The same function twice is called twice; removing takes away one of them.
menu:AddSwitchListener(record)
notices = {}
menu:ChoiceTab(1)
expect_equal("Tab1<Tab2,Tab1<Tab2", table.concat(notices, ","))
menu:RemoveSwitchListener(record)
notices = {}
menu:ChoiceTab(1)
expect_equal("Tab1<Tab1", table.concat(notices, ","))
menu:RemoveAllSwitchListener()
notices = {}
menu:ChoiceTab(0)
expect_equal(0, #notices)
expect_error("no tab 3", function() menu:ChoiceTab(3) end)
expect_error("expected function", function() menu:AddSwitchListener(5) end)

-- An error in a listener is logged with its traceback; the switch goes on.
menu:AddSwitchListener(function() error("listener broke") end)
testing.ClearLog()
menu:ChoiceTab(2)
expect_equal(2, menu.CurrentIndex)
assert(testing.ErrorLog():find("listener broke", 1, true))
GameObject.DestroyImmediate(bar)
assert(EngineObjectExtention.IsNull(menu))

-- Components by a path of direct children, from a component, an object or a transform.
local root = GameObject.Create("Root")
local holder = root:AddComponent("engine.Image")
local panel = GameObject.Create("Panel", root)
local title = GameObject.Create("Title", panel):AddComponent("engine.Text")
assert(UIExtensions.GetComponentInPath(holder, "Panel/Title", engine.Graphic) == title)
assert(UIExtensions.GetComponentInPath(root, "Panel/Title", "Text") == title)
assert(UIExtensions.GetComponentInPath(root.transform, "Panel/Title", "engine.Text") == title)
assert(UIExtensions.GetComponentInPath(root, "Title", "Text") == nil, "no deep search")
assert(UIExtensions.GetComponentInPath(root, "Panel/Title", "Image") == nil)
expect_error("no registered type", function() UIExtensions.GetComponentInPath(root, "Panel", "Nope") end)

-- Grey and back: the label under the button follows with the cascade.
local gray = engine.Material.new("UI/Gray")
local button = GameObject.Create("Button")
local image = button:AddComponent("engine.Image")
local press = button:AddComponent("engine.Button")
local label = GameObject.Create("Label", button):AddComponent("engine.Text")
UIGrayExtensionMethods.SetGray(press, gray, false)
assert(image.material == gray and label.material ~= gray)
UIGrayExtensionMethods.SetGray(press, gray, true)
assert(label.material == gray)
UIGrayExtensionMethods.SetGray(image, nil, true)
assert(image.material == engine.Material.defaultMaterial and label.material == engine.Material.defaultMaterial)
UIGrayExtensionMethods.SetGray(label, gray)
assert(label.material == gray)
expect_error("expected an image, a text or a button", function() UIGrayExtensionMethods.SetGray(button, gray, false) end)

-- Emptiness of tables and host lists.
assert(CollectioncExtensionMethods.IsNullOrEmpty(nil))
assert(CollectioncExtensionMethods.IsNullOrEmpty({}))
assert(not CollectioncExtensionMethods.IsNullOrEmpty({1}))
assert(not CollectioncExtensionMethods.IsNullOrEmpty({key = 1}))
local cards = vecc_t.new()
assert(CollectioncExtensionMethods.IsNullOrEmpty(cards))
cards:Add(3)
assert(not CollectioncExtensionMethods.IsNullOrEmpty(cards))
