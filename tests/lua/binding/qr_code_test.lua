-- A QR code's picture made from Lua and shown by a raw image; a text no code can show is an error.
local texture = engine.QrCode.Encode("cardshell://room/42", 160)
expect_equal(160, texture.width)
expect_equal(160, texture.height)
expect_equal("QrCode", texture.name)

local image = GameObject.Create("Code"):AddComponent("engine.RawImage")
expect_equal(nil, image.texture)
image.texture = texture
assert(image.texture == texture)
image.texture = nil
expect_equal(nil, image.texture)

expect_error("a QR code needs a text", function() engine.QrCode.Encode("", 100) end)
expect_error("no QR code holds a text of 3000 bytes", function() engine.QrCode.Encode(("x"):rep(3000), 1000) end)
expect_error("needs a side of at least", function() engine.QrCode.Encode("cardshell://room/42", 20) end)
