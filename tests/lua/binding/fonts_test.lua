-- Fonts by name, the glyph details of prepared characters, and a text's layout fields.
local font = engine.Font.defaultFont
expect_equal("DejaVu Sans", font.name)
assert(engine.Font.Named("DejaVu Sans") == font, "a family is read once")
expect_error("no font named \"Nope\"", function() engine.Font.Named("Nope") end)

expect_equal(nil, font:GetCharacterInfo("K", 33, engine.FontStyle.Bold))
font:RequestCharactersInTexture("Kk", 33, engine.FontStyle.Bold)
local info = font:GetCharacterInfo("K", 33, engine.FontStyle.Bold)
assert(info and info.advance > 0, "a prepared glyph has an advance")
expect_equal(33, info.size)
expect_equal(engine.FontStyle.Bold, info.style)
expect_equal(string.byte("K"), info.index)
expect_equal(nil, font:GetCharacterInfo("K", 33))

local text = GameObject.Create("Label"):AddComponent("engine.Text")
assert(text.font == font, "a text starts with the default font")
text.text = "Kk"
text.fontSize = 33
text.fontStyle = engine.FontStyle.Bold
text.alignment = engine.TextAnchor.MiddleCenter
text.horizontalOverflow = engine.HorizontalWrapMode.Overflow
text.verticalOverflow = engine.VerticalWrapMode.Overflow
text.lineSpacing = 1.5
expect_equal(engine.TextAnchor.MiddleCenter, text.alignment)
expect_equal(1.5, text.lineSpacing)
expect_equal(info.advance + font:GetCharacterInfo("k", 33, engine.FontStyle.Bold).advance, text.preferredWidth)
expect_error("no font style 9", function() text.fontStyle = 9 end)
expect_error("no text anchor 9", function() text.alignment = 9 end)
