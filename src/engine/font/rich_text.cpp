#include "engine/font/rich_text.h"

#include <array>

namespace engine {
namespace {

// The length of the tag at the start of `text`, or 0 when it does not start with one.
std::size_t TagLength(std::u32string_view text) {
  std::size_t close = text.find(U'>');
  if (close == std::u32string_view::npos) return 0;
  std::u32string_view tag = text.substr(1, close - 1);
  if (!tag.empty() && tag.front() == U'/') tag.remove_prefix(1);
  static constexpr std::array<std::u32string_view, 2> kPlain = {U"b", U"i"};
  static constexpr std::array<std::u32string_view, 2> kValued = {U"color", U"size"};
  for (std::u32string_view name : kPlain)
    if (tag == name) return close + 1;
  for (std::u32string_view name : kValued) {
    bool closing = text[1] == U'/';
    if (closing ? tag == name
                : (tag.size() > name.size() + 1 && tag.substr(0, name.size()) == name &&
                   tag[name.size()] == U'='))
      return close + 1;
  }
  return 0;
}

}  // namespace

std::u32string StripRichText(std::u32string_view text) {
  std::u32string shown;
  shown.reserve(text.size());
  while (!text.empty()) {
    std::size_t tag = text.front() == U'<' ? TagLength(text) : 0;
    if (tag == 0) {
      shown.push_back(text.front());
      tag = 1;
    }
    text.remove_prefix(tag);
  }
  return shown;
}

}  // namespace engine
