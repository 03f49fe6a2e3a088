#include "localization/TextHash.h"

#include <cstring>

namespace Runtime {
namespace {

constexpr std::uint64_t kOdd1 = 0xa0761d6478bd642full;
constexpr std::uint64_t kOdd2 = 0xe7037ed1a0b428dbull;
constexpr std::uint64_t kOdd3 = 0x8ebc6af09c88c6e3ull;

// The 128-bit product folded to 64 bits.
std::uint64_t Fold(std::uint64_t a, std::uint64_t b) {
  unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
  return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
}

std::uint64_t Read8(const unsigned char* at) {
  std::uint64_t value;
  std::memcpy(&value, at, 8);
  return value;
}

std::uint64_t Read4(const unsigned char* at) {
  std::uint32_t value;
  std::memcpy(&value, at, 4);
  return value;
}

}  // namespace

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
  } else if (size >= 4) {
    a = Read4(at), b = Read4(at + size - 4);
  } else if (size > 0) {
    a = (std::uint64_t{at[0]} << 16) | (std::uint64_t{at[size / 2]} << 8) | at[size - 1];
  }
  return Fold(kOdd3 ^ size, Fold(a ^ kOdd2, b ^ state));
}

}  // namespace Runtime
