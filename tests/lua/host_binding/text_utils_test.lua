-- CommonUtils.CalculateTextLengh and NonSpaceBreakingTextComponent from Lua.
local font = engine.Font.defaultFont
expect_equal(0, CommonUtils.CalculateTextLengh("", font, 20, engine.FontStyle.Normal))
local ab = CommonUtils.CalculateTextLengh("ab", font, 20, engine.FontStyle.Bold)
local a = font:GetCharacterInfo("a", 20, engine.FontStyle.Bold)
local b = font:GetCharacterInfo("b", 20, engine.FontStyle.Bold)
expect_equal(a.advance + b.advance, ab)
expect_equal(math.type(ab), "integer")
expect_error("needs a font", function() CommonUtils.CalculateTextLengh("ab", nil, 20, engine.FontStyle.Normal) end)

local label = GameObject.Create("Label")
local text = label:AddComponent("engine.Text")
local keeper = label:AddComponent("NonSpaceBreakingTextComponent")
assert(keeper.text == text, "the component takes its object's text")
expect_equal("\u{A0}", NonSpaceBreakingTextComponent.no_breaking_space)
text.text = "a b  c"
expect_equal("a\u{A0}b\u{A0}\u{A0}c", text.text)
