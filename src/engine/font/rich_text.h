#pragma once

#include <string>
#include <string_view>

namespace engine {

// The text without its style markup, as a text that supports rich text shows it: the tags
// <b>, <i>, <color=...>, <size=...> and their closing tags are not drawn. Anything else in angle
// brackets (and a tag left open at the end) is ordinary text.
std::u32string StripRichText(std::u32string_view text);

}  // namespace engine
