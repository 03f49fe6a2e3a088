-- Engine objects are weak handles: a destroyed object reads as absent, never as freed memory.
local go = GameObject.Create("Doomed")
local text = go:AddComponent("engine.Text")
text.text = "kept"
local transform = go.transform
assert(not go:IsNull() and not EngineObjectExtention.IsNull(text))

GameObject.DestroyImmediate(go)

assert(go:IsNull(), "a destroyed object is null")
assert(text:IsNull(), "the components of a destroyed object are null")
assert(transform:IsNull(), "so is its transform")
assert(EngineObjectExtention.IsNull(go) and EngineObjectExtention.IsNull(nil))
assert(not EngineObjectExtention.IsNull({}), "a table is not an engine object")
expect_error("the object of type engine.GameObject has been destroyed", function() return go.name end)
expect_error("the object of type engine.Text has been destroyed", function() text.text = "x" end)
expect_error("the object of type engine.GameObject has been destroyed", function() go:SetActive(false) end)
expect_error("the object of type engine.Transform has been destroyed", function() return transform.childCount end)
expect_error("has been destroyed", function() GameObject.Create("child", go) end)

-- Destroy waits for the end of the frame.
local later = GameObject.Create("Later")
GameObject.Destroy(later)
assert(not later:IsNull(), "alive until the frame ends")
testing.Frame()
assert(later:IsNull())

-- The same object is the same userdata while Lua holds it.
local a = GameObject.Create("Same")
assert(GameObject.Find("Same") == a)
local seen = {[a] = true}
assert(seen[GameObject.Find("Same")])
