#include "engine/escaped_text.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(QuotedExcerpt, EscapesEveryByteThatIsNotPrintableAsciiAndCutsLongTexts) {
  const struct {
    std::string text;
    std::size_t limit;
    const char* quoted;
  } cases[] = {
      {"Zz", 32, "\"Zz\""},
      {"", 32, "\"\""},
      {std::string("K\0h", 3), 32, "\"K\\x00h\""},
      {"a\"b\\c", 32, "\"a\\\"b\\\\c\""},
      {"\t\n\x7f\xff", 32, "\"\\x09\\x0A\\x7F\\xFF\""},
      {"\xe7\xa1\xae", 32, "\"\\xE7\\xA1\\xAE\""},
      {"abcdef", 6, "\"abcdef\""},
      {"abcdefg", 6, "\"abcdef\"... (7 bytes)"},
  };
  for (const auto& c : cases) EXPECT_EQ(QuotedExcerpt(c.text, c.limit), c.quoted) << c.quoted;
}

TEST(QuotedExcerpt, AHugeTextGivesAShortQuote) {
  const std::string huge(10 << 20, 'K');
  EXPECT_EQ(QuotedExcerpt(huge, 4), "\"KKKK\"... (10485760 bytes)");
}

}  // namespace
}  // namespace engine
