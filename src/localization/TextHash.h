#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "localization/LoadWord.h"

namespace Runtime {

// A fast 64-bit hash of a whole text (16 bytes per multiply, every bit of the result depends on
// every byte), for the catalogue's index when too many of its texts share the sampled hash below.
// Not meant to resist chosen collisions.
std::uint64_t HashText(std::string_view text);

namespace text_hash {

constexpr std::uint64_t kOdd1 = 0xa0761d6478bd642full;
constexpr std::uint64_t kOdd2 = 0xe7037ed1a0b428dbull;
constexpr std::uint64_t kOdd3 = 0x8ebc6af09c88c6e3ull;
constexpr std::uint64_t kOdd4 = 0x589965cc75374cc3ull;

// The 128-bit product folded to 64 bits.
inline std::uint64_t Fold(std::uint64_t a, std::uint64_t b) {
  unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
  return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
}

inline std::uint64_t Read8(const unsigned char* at) { return LoadWord<std::uint64_t>(at); }
inline std::uint64_t Read4(const unsigned char* at) { return LoadWord<std::uint32_t>(at); }

// The words of a text shorter than 8 bytes: two halves that may overlap, or its first, middle
// and last bytes, which are all of a text of up to three.
inline void ShortWords(const unsigned char* at, std::size_t size, std::uint64_t& a, std::uint64_t& b) {
  if (size >= 4)
    a = Read4(at), b = Read4(at + size - 4);
  else if (size > 0)
    a = (std::uint64_t{at[0]} << 16) | (std::uint64_t{at[size / 2]} << 8) | at[size - 1];
}

}  // namespace text_hash

// A cheaper hash of a text: its length, its first and last 16 bytes and the 8 in its middle, so
// every byte of a text up to 32 bytes long counts, in three multiplies and without a loop or a
// branch on the length of a text of 8 bytes or more. Inline: it is most of a look-up's work.
// Texts that differ only elsewhere share a hash; an index on it must expect that.
inline std::uint64_t HashTextSample(std::string_view text) {
  using namespace text_hash;
  const auto* at = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t size = text.size();
  std::uint64_t first = 0, second = 0, third = 0, last = 0, middle = 0;
  if (size >= 8) {
    // Words that overlap when the text is short: selected, not branched on.
    std::size_t secondAt = size >= 16 ? 8 : 0, thirdAt = size >= 16 ? size - 16 : size - 8;
    first = Read8(at), second = Read8(at + secondAt), third = Read8(at + thirdAt);
    last = Read8(at + size - 8), middle = Read8(at + size / 2 - 4);
  } else {
    ShortWords(at, size, first, last);
  }
  std::uint64_t ends = Fold(first ^ kOdd1, second ^ kOdd2) ^ Fold(third ^ kOdd3, last ^ kOdd4);
  return Fold(ends ^ size, middle ^ kOdd2 ^ size);
}

}  // namespace Runtime
