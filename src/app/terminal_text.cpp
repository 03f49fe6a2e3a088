#include "app/terminal_text.h"

#include <algorithm>
#include <regex>

namespace app {
namespace {

// The code point starting at `at` (advanced past it); a stray byte counts as one narrow character.
char32_t NextCodePoint(const std::string& text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const int length = lead < 0x80 ? 1 : lead >> 5 == 6 ? 2 : lead >> 4 == 14 ? 3 : lead >> 3 == 30 ? 4 : 1;
  char32_t point = length == 1 ? lead : lead & (0x7F >> length);
  std::size_t end = std::min(text.size(), at + static_cast<std::size_t>(length));
  for (std::size_t i = at + 1; i < end; ++i)
    point = (point << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
  at = end;
  return point;
}

// Wide: Hangul Jamo, CJK and its punctuation, Hangul syllables, compatibility forms, full-width forms.
int Width(char32_t point) {
  const bool wide = (point >= 0x1100 && point <= 0x115F) || (point >= 0x2E80 && point <= 0xA4CF) ||
                    (point >= 0xAC00 && point <= 0xD7A3) || (point >= 0xF900 && point <= 0xFAFF) ||
                    (point >= 0xFE30 && point <= 0xFE4F) || (point >= 0xFF00 && point <= 0xFF60) ||
                    (point >= 0xFFE0 && point <= 0xFFE6) || (point >= 0x20000 && point <= 0x3FFFD);
  return wide ? 2 : 1;
}

}  // namespace

std::string WithoutColourTags(const std::string& text) {
  static const std::regex tags("<color=[^>]*>|</color>");
  return std::regex_replace(text, tags, "");
}

int TerminalColumns(const std::string& text) {
  int columns = 0;
  for (std::size_t at = 0; at < text.size();) columns += Width(NextCodePoint(text, at));
  return columns;
}

std::string CutToColumns(const std::string& text, int columns) {
  if (TerminalColumns(text) <= columns) return text;
  const int room = columns - 3;
  if (room < 0) return std::string(static_cast<std::size_t>(std::max(columns, 0)), '.');
  int used = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t next = at;
    int width = Width(NextCodePoint(text, next));
    if (used + width > room) break;
    used += width;
    at = next;
  }
  return text.substr(0, at) + "...";
}

}  // namespace app
