-- Materials: made by scripts, shared by graphics, nil giving a graphic back the default one.
local gray = engine.Material.new("UI/Gray", "gray")
expect_equal("UI/Gray", gray.shaderName)
expect_equal("gray", gray.name)
local default = engine.Material.defaultMaterial
expect_equal("UI/Default", default.shaderName)

local image = GameObject.Create("Icon"):AddComponent("engine.Image")
assert(image.material == default, "a graphic starts with the default material")
image.material = gray
assert(image.material == gray)
image.material = nil
assert(image.material == default)
expect_error("expected", function() image.material = image end)
