-- Vectors, colours and rectangles are copies.
local go = GameObject.Create("Moved")
local t = go.transform
local p = t.localPosition
p.x = 5
expect_equal(0, t.localPosition.x, "changing a copy leaves the transform as it was")
t.localPosition = p
expect_equal(5, t.localPosition.x, "until written back")
p.x = 9
expect_equal(5, t.localPosition.x, "the written value was copied too")

local v = engine.Vector3.new(1, 2, 3)
expect_equal(engine.Vector3.new(1, 2, 3), v)
expect_equal(engine.Vector3.new(2, 4, 6), v + v)
expect_equal(engine.Vector3.new(0, 0, 0), v - v)
expect_equal(engine.Vector3.new(2, 4, 6), v * 2)
expect_equal(engine.Vector3.new(2, 4, 6), 2 * v)
expect_equal("Vector3(1.0, 2.0, 3.0)", tostring(v))
expect_equal(engine.Vector2.new(0, 0), engine.Vector2.new())
expect_error("engine.Vector3 has no field 'w'", function() return v.w end)
expect_error("expected number, got string", function() v.x = "1" end)
expect_error("'engine.Transform.localPosition' (expected engine.Vector3, got engine.Vector2)", function()
  t.localPosition = engine.Vector2.new(1, 2)
end)

local text = go:AddComponent("engine.Text")
local c = text.color
c.r = 0
expect_equal(1, text.color.r)
text.color = engine.Color.new(0.5, 0.25, 0, 1)
expect_equal(0.25, text.color.g)
expect_equal(1, engine.Color.new(0, 0, 0).a, "alpha defaults to 1")
local r = engine.Rect.new(1, 2, 3, 4)
expect_equal(3, r.width)
