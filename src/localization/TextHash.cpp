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
  std::size_t left = text.size();
  std::uint64_t state = kOdd1 ^ text.size();
  for (; left > 16; at += 16, left -= 16) state = Fold(Read8(at) ^ kOdd2, Read8(at + 8) ^ state);
  // The last 1 to 16 bytes, read as two words that may overlap.
  std::uint64_t a = 0, b = 0;
  if (left >= 8) {
    a = Read8(at), b = Read8(at + left - 8);
  } else if (left >= 4) {
    a = Read4(at), b = Read4(at + left - 4);
  } else if (left > 0) {
    a = (std::uint64_t{at[0]} << 16) | (std::uint64_t{at[left / 2]} << 8) | at[left - 1];
  }
  return Fold(kOdd3 ^ text.size(), Fold(a ^ kOdd2, b ^ state));
}

}  // namespace Runtime
