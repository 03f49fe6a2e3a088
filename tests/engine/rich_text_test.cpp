#include "engine/font/rich_text.h"

#include <gtest/gtest.h>

#include "engine/font/text_layout.h"
#include "engine/font/utf8_decode.h"
#include "font_fixture.h"

namespace engine {
namespace {

TEST(RichText, StyleTagsAreNotShownAndEverythingElseIs) {
  struct Case {
    std::u32string text, shown;
  } cases[] = {
      {U"Current version: <color=#e7f6ff>1.0.0</color>", U"Current version: 1.0.0"},
      {U"<b>bold</b> and <i>slanted</i>", U"bold and slanted"},
      {U"<size=40>big</size>", U"big"},
      {U"<color=#ff0000><b>both</b></color>", U"both"},
      {U"a < b > c", U"a < b > c"},
      {U"<colour=red>x", U"<colour=red>x"},
      {U"<color>x</color>", U"<color>x"},
      {U"<color=>x", U"<color=>x"},
      {U"<bold>x</bold>", U"<bold>x</bold>"},
      {U"open <color=#fff", U"open <color=#fff"},
      {U"<", U"<"},
      {U"", U""},
  };
  for (const Case& c : cases) EXPECT_TRUE(StripRichText(c.text) == c.shown) << c.text.size();
}

TEST(RichText, ALaidOutRichTextBreaksAsItsShownTextDoes) {
  TextSettings settings = TextIn("<color=#e7f6ff>1.0.0</color>", 1000, 100);
  EXPECT_TRUE(BreakLines(settings).front().text == U"<color=#e7f6ff>1.0.0</color>");
  settings.richText = true;
  EXPECT_TRUE(BreakLines(settings).front().text == U"1.0.0");
}

}  // namespace
}  // namespace engine
