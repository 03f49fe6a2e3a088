#include "ui/CommonUtils.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/font/font.h"

namespace {

using engine::Font;
using engine::FontStyle;

int Advances(std::u32string_view text, int size, FontStyle style) {
  int sum = 0;
  for (char32_t code : text) sum += Font::Default().GlyphOf(code, size, style).advance;
  return sum;
}

TEST(CommonUtils, CalculateTextLenghAddsTheAdvancesOfEachCharacter) {
  struct Case {
    const char* text;
    std::u32string codes;
    int size;
    FontStyle style;
  };
  for (const auto& [text, codes, size, style] : {
           Case{"Hello, world", U"Hello, world", 20, FontStyle::Normal},
           Case{"Hello, world", U"Hello, world", 20, FontStyle::Bold},
           Case{"a b\xC2\xA0"
                "c",
                U"a b\u00A0c", 31, FontStyle::Italic},
           Case{"\xC3\xA9t\xC3\xA9", U"\u00E9t\u00E9", 16, FontStyle::BoldAndItalic},
           // A surrogate pair's character counts once, by its own glyph.
           Case{"a\xF0\x9F\x82\xA1", U"a\U0001F0A1", 24, FontStyle::Normal},
       }) {
    int length = CommonUtils::CalculateTextLengh(text, &Font::Default(), size, style);
    EXPECT_EQ(length, Advances(codes, size, style)) << text;
    EXPECT_GT(length, 0) << text;
  }
  EXPECT_NE(CommonUtils::CalculateTextLengh("Hello", &Font::Default(), 20, FontStyle::Bold),
            CommonUtils::CalculateTextLengh("Hello", &Font::Default(), 20, FontStyle::Normal));
}

TEST(CommonUtils, AnEmptyTextIsZeroAndAMissingFontAnError) {
  EXPECT_EQ(CommonUtils::CalculateTextLengh("", &Font::Default(), 20, FontStyle::Normal), 0);
  EXPECT_EQ(CommonUtils::CalculateTextLengh("", nullptr, 20, FontStyle::Normal), 0);
  EXPECT_THROW(CommonUtils::CalculateTextLengh("a", nullptr, 20, FontStyle::Normal), std::invalid_argument);
  EXPECT_EQ(CommonUtils::CalculateTextLengh("abc", &Font::Default(), 0, FontStyle::Normal), 0);
}

}  // namespace
