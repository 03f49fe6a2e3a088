/*
 * Checks how text is broken into lines, how glyphs are placed in a rectangle, and how UTF-8 is
 * decoded. Expected widths and heights are measured from the font at size 20 rather than written
 * as pixel numbers. Line breaking is tested through BreakLines alone, while alignment, spacing and
 * truncation go through LayoutText and are read back from glyph positions.
 */
#include "engine/font/text_layout.h"

#include <gtest/gtest.h>

#include "engine/font/font.h"
#include "engine/font/utf8_decode.h"
#include "font_fixture.h"

namespace engine {
namespace {

std::vector<std::u32string> LinesOf(const TextSettings& settings) {
  std::vector<std::u32string> lines;
  for (const auto& line : BreakLines(settings)) lines.push_back(line.text);
  return lines;
}

// Splits at ordinary spaces only, so a no-break space stays inside its word. Runs of spaces yield
// no empty words.
std::vector<std::u32string> Words(std::u32string_view text) {
  std::vector<std::u32string> words;
  std::u32string word;
  for (char32_t code : text) {
    if (code != U' ') {
      word += code;
    } else if (!word.empty()) {
      words.push_back(std::move(word));
      // A moved-from string has an unspecified value, so it must be cleared before the next word
      // is collected.
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

TEST(TextLayout, WrapsASentenceGreedilyAtSpaces) {
  const std::u32string sentence = U"The quick brown fox jumps over the lazy dog near the river bank";
  const std::string utf8 = "The quick brown fox jumps over the lazy dog near the river bank";
  // The first width is exactly that of the opening words, which tests that a line filling the
  // rectangle completely still fits.
  for (int width : {WidthOf(U"The quick brown fox", 20), 150, 233}) {
    SCOPED_TRACE(width);
    auto lines = LinesOf(TextIn(utf8, static_cast<float>(width), 1000));
    std::u32string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const auto& line = lines[i];
      EXPECT_LE(WidthOf(line, 20), width);
      EXPECT_NE(line.front(), U' ');
      EXPECT_NE(line.back(), U' ');
      if (i + 1 < lines.size()) {  // the next line's first word did not fit on this one
        EXPECT_GT(WidthOf(line + U" " + Words(lines[i + 1]).front(), 20), width);
      }
      // Putting one space back at each break must restore the sentence, so wrapping drops the
      // space it breaks at and nothing else.
      joined += (i ? U" " : U"") + line;
    }
    EXPECT_EQ(joined, sentence);
  }
  EXPECT_EQ(LinesOf(TextIn(utf8, static_cast<float>(WidthOf(U"The quick brown fox", 20)), 1000)).front(),
            U"The quick brown fox");
}

// The rectangle is as wide as the given sample text. A no-break space holds its words together, so
// "two" moves down with "three". When the whole text is one such word, it is cut where it
// overflows, leaving "ee". A newline breaks even where the next word would fit, and empty text has
// no lines.
TEST(TextLayout, BreaksOnlyWhereTheSpaceIsOrdinary) {
  struct Case {
    const char* text;
    std::u32string widthOf;
    std::vector<std::u32string> lines;
  };
  for (const auto& [text, widthOf, lines] : {
           Case{"one two three", U"one two", {U"one two", U"three"}},
           Case{"one two\xC2\xA0three", U"two three", {U"one", U"two\u00A0three"}},
           Case{"one\xC2\xA0two\xC2\xA0three", U"one\u00A0two\u00A0thr", {U"one\u00A0two\u00A0thr", U"ee"}},
           Case{"one\ntwo three", U"two three", {U"one", U"two three"}},
           Case{"", U"one", {}},
       }) {
    EXPECT_EQ(LinesOf(TextIn(text, static_cast<float>(WidthOf(widthOf, 20)), 1000)), lines) << text;
  }
}

// "efgh" must itself fit the width of "abcd", or there would be a third line. A line takes at
// least one letter even if that letter is too wide.
TEST(TextLayout, AWordWiderThanTheLineBreaksWhereItOverflows) {
  auto lines = LinesOf(TextIn("abcdefgh", static_cast<float>(WidthOf(U"abcd", 20)), 1000));
  EXPECT_EQ(lines, (std::vector<std::u32string>{U"abcd", U"efgh"}));
  // A rectangle narrower than any letter still shows every letter, one a line.
  EXPECT_EQ(LinesOf(TextIn("ab", 1, 1000)).size(), 2u);
}

TEST(TextLayout, HorizontalOverflowNeverWraps) {
  auto settings = TextIn("one two three", 10, 1000);
  settings.horizontalOverflow = HorizontalWrapMode::Overflow;
  EXPECT_EQ(LinesOf(settings), (std::vector<std::u32string>{U"one two three"}));
}

TEST(TextLayout, AlignmentPlacesTheBlockInTheRectangle) {
  const float width = 300, height = 200;
  const int line = WidthOf(U"Hi", 20);
  const LineMetrics metrics = Font::Default().Metrics(20, FontStyle::Normal);
  // The descender is subtracted because it is negative below the baseline, giving the full height
  // of one line.
  const int block = metrics.ascender - metrics.descender;
  // Centred offsets are rounded to the nearest whole pixel by adding one half before the cast, so
  // 142.5 becomes 143.
  const int columns[] = {0, static_cast<int>((width - line) / 2 + 0.5f), static_cast<int>(width) - line};
  const int rows[] = {0, static_cast<int>((height - block) / 2 + 0.5f), static_cast<int>(height) - block};
  // Anchors are numbered row by row, three to a row. Anchor 5 gives column 5 % 3 = 2, the right
  // edge, and row 5 / 3 = 1, the middle.
  for (int anchor = 0; anchor < 9; ++anchor) {
    auto settings = TextIn("Hi", width, height);
    settings.alignment = static_cast<TextAnchor>(anchor);
    auto layout = LayoutText(settings);
    ASSERT_EQ(layout.glyphs.size(), 2u);
    EXPECT_EQ(layout.glyphs[0].x, columns[anchor % 3]) << anchor;
    EXPECT_EQ(layout.glyphs[0].baseline, rows[anchor / 3] + metrics.ascender) << anchor;
    EXPECT_EQ(layout.glyphs[1].x, layout.glyphs[0].x + WidthOf(U"H", 20)) << anchor;
  }
}

// Two lines need one block plus one line height. At exactly that height both are kept, one pixel
// less drops the second, and a rectangle shorter than the block shows none. Each line is a single
// letter, so the glyph count is the line count.
TEST(TextLayout, LineSpacingAndVerticalTruncation) {
  const LineMetrics metrics = Font::Default().Metrics(20, FontStyle::Normal);
  const int block = metrics.ascender - metrics.descender;
  struct Case {
    float spacing;
    VerticalWrapMode overflow;
    float height;
    std::size_t lines;
  };
  for (auto [spacing, overflow, height, count] : {
           Case{1, VerticalWrapMode::Overflow, 10, 3},
           Case{1, VerticalWrapMode::Truncate, static_cast<float>(block + metrics.lineHeight), 2},
           Case{1, VerticalWrapMode::Truncate, static_cast<float>(block + metrics.lineHeight - 1), 1},
           Case{1, VerticalWrapMode::Truncate, static_cast<float>(block - 1), 0},
           Case{2, VerticalWrapMode::Truncate, 1000, 3},
       }) {
    auto settings = TextIn("a\nb\nc", 100, height);
    settings.lineSpacing = spacing;
    settings.verticalOverflow = overflow;
    auto layout = LayoutText(settings);
    ASSERT_EQ(layout.glyphs.size(), count) << spacing << " " << height;
    for (std::size_t i = 1; i < count; ++i)
      EXPECT_EQ(layout.glyphs[i].baseline - layout.glyphs[i - 1].baseline,
                static_cast<int>(metrics.lineHeight * spacing + 0.5f));
  }
}

// Each byte that can't be part of a valid sequence becomes one U+FFFD, and decoding resumes at the
// next byte, so the z after a cut-off lead byte survives. Overlong forms, surrogates and codes
// above U+10FFFF are refused as well: F4 90 80 80 gives four replacements.
TEST(Utf8Decode, MalformedSequencesReadAsReplacements) {
  struct Case {
    std::string text;
    std::u32string codes;
  };
  for (const auto& [text, codes] : {
           Case{"a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x82\xA1", U"a\u00E9\u4E2D\U0001F0A1"},
           Case{"\xC3", U"\uFFFD"},
           Case{"\xC3z", U"\uFFFDz"},
           Case{"\xC0\xAF", U"\uFFFD\uFFFD"},
           Case{"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
           Case{"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
           Case{"\xFF", U"\uFFFD"},
       }) {
    EXPECT_EQ(DecodeUtf8(text), codes) << text;
  }
}

}  // namespace
}  // namespace engine
