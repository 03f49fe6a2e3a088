#pragma once

#include <cstddef>
#include <cstdint>
#include "localization/LoadWord.h"

namespace Runtime {

// Whether the `size` bytes at `a` and at `b` are the same, a word at a time, with no branch on
// the bytes themselves: a look-up that finds its text compares it whole, and a comparison that
// stopped at the first difference would only add branches that a run of look-ups mispredicts.
[[gnu::always_inline]] inline bool SameBytes(const char* a, const char* b, std::size_t size) {
  auto word = [](const char* at) { return LoadWord<std::uint64_t>(at); };
  auto half = [](const char* at) { return LoadWord<std::uint32_t>(at); };
  if (size >= 16) {
    // Pairs of words up to the last pair, which may overlap the one before.
    std::uint64_t differ = 0;
    for (std::size_t at = 0; at + 16 < size; at += 16)
      differ |= (word(a + at) ^ word(b + at)) | (word(a + at + 8) ^ word(b + at + 8));
    differ |= (word(a + size - 16) ^ word(b + size - 16)) | (word(a + size - 8) ^ word(b + size - 8));
    return differ == 0;
  }
  if (size >= 8) return ((word(a) ^ word(b)) | (word(a + size - 8) ^ word(b + size - 8))) == 0;
  if (size >= 4) return ((half(a) ^ half(b)) | (half(a + size - 4) ^ half(b + size - 4))) == 0;
  // Up to three bytes: the first, the middle and the last are all of them.
  return size == 0 || (a[0] == b[0] && a[size / 2] == b[size / 2] && a[size - 1] == b[size - 1]);
}

}  // namespace Runtime
