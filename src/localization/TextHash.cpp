#include "localization/TextHash.h"

namespace Runtime {

using text_hash::Fold, text_hash::kOdd1, text_hash::kOdd2, text_hash::kOdd3, text_hash::Read8,
    text_hash::ShortWords;

std::uint64_t HashText(std::string_view text) {
  const auto* at = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t size = text.size();
  std::uint64_t state = kOdd1 ^ size;
  // The last 16 bytes (or all of a shorter text) as two words that may overlap: no branch on the
  // size of a last piece, which a look-up of texts of every length would mispredict.
  std::uint64_t a = 0, b = 0;
  if (size > 16) {
    const unsigned char* last = at + size - 16;
    for (; at < last; at += 16) state = Fold(Read8(at) ^ kOdd2, Read8(at + 8) ^ state);
    a = Read8(last), b = Read8(last + 8);
  } else if (size >= 8) {
    a = Read8(at), b = Read8(at + size - 8);
  } else {
    ShortWords(at, size, a, b);
  }
  return Fold(kOdd3 ^ size, Fold(a ^ kOdd2, b ^ state));
}

}  // namespace Runtime
