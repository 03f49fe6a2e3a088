-- Fields are read and written through the type's property table, bases' included.
local go = GameObject.Create("Panel")
expect_equal("Panel", go.name, "name")
go.name = "Renamed"
expect_equal(go, GameObject.Find("Renamed"))

local text = go:AddComponent("Text")
text.text = "hello"
text.fontSize = 20
expect_equal("hello", text.text)
expect_equal(20, text.fontSize)
expect_equal(true, text.enabled, "a base's property")
text.enabled = false
expect_equal(false, text.enabled)
expect_equal("Renamed", text.name, "a component's name is its object's")
expect_equal(go, text.gameObject)

-- Conversion errors name the member and what was wrong.
expect_error("engine.Text.text: expected string, got table", function() text.text = {} end)
expect_error("engine.Text.fontSize: number has no integer representation", function() text.fontSize = 1.5 end)
expect_error("engine.Text.enabled: expected boolean, got number", function() text.enabled = 1 end)
expect_error("engine.Text has no member 'nope'", function() return text.nope end)
expect_error("engine.Text has no member 'nope'", function() text.nope = 1 end)
expect_error("engine.GameObject.activeSelf is read-only", function() go.activeSelf = false end)

local slider = go:AddComponent(engine.Slider)
slider.maxValue = 10
slider.value = 20
expect_equal(10, slider.value, "the setter clamps")
