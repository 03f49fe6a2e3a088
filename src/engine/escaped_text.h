#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Outside text as a message may quote it, in double quotes: printable ASCII stays, '"' and '\' get a
// backslash, every other byte (control bytes, NUL, bytes beyond ASCII) becomes \xNN. At most `limit`
// bytes of the text are shown; a longer text is cut there and followed by `...` and its length in
// bytes, so a huge input never floods the terminal or the log. Defined here, so that libraries
// below the engine (the poker evaluator) quote with it without linking the engine.
inline std::string QuotedExcerpt(std::string_view text, std::size_t limit) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const std::string_view shown = text.substr(0, std::min(limit, text.size()));
  std::string out = "\"";
  out.reserve(shown.size() + 32);
  for (const char c : shown) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte >= 0x20 && byte < 0x7F) {
      out += c;
    } else {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    }
  }
  out += '"';
  if (shown.size() < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

}  // namespace engine
