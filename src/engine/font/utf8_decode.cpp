#include "engine/font/utf8_decode.h"

#include <cstddef>

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The length of the sequence a lead byte starts and the bits it carries; 0 for no lead byte.
std::size_t SequenceLength(unsigned char lead, char32_t& bits) {
  if (lead < 0x80) return bits = lead, 1;
  if (lead >= 0xC2 && lead < 0xE0) return bits = lead & 0x1F, 2;
  if (lead >= 0xE0 && lead < 0xF0) return bits = lead & 0x0F, 3;
  if (lead >= 0xF0 && lead < 0xF5) return bits = lead & 0x07, 4;
  return 0;
}

bool IsValidCodePoint(char32_t code, std::size_t length) {
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  return code >= kSmallest[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    char32_t code = 0;
    std::size_t length = SequenceLength(static_cast<unsigned char>(text[i]), code);
    std::size_t read = 1;
    while (length > 1 && read < length && i + read < text.size() &&
           (static_cast<unsigned char>(text[i + read]) & 0xC0) == 0x80)
      code = (code << 6) | (static_cast<unsigned char>(text[i + read++]) & 0x3F);
    bool whole = length != 0 && read == length && IsValidCodePoint(code, length);
    out.push_back(whole ? code : kReplacement);
    i += whole ? length : 1;
  }
  return out;
}

}  // namespace engine
