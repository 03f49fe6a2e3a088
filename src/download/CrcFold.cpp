#include "download/CrcFold.h"

#include "download/Crc.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace Runtime {
namespace {

// The register after the bytes data[n-1], ..., data[0], one table step each.
std::uint32_t TableWalk(std::uint32_t reg, const unsigned char* data, std::size_t n) {
  while (n > 0) reg = Crc::UPDC32(data[--n], reg);
  return reg;
}

}  // namespace

#if defined(__x86_64__) || defined(__i386__)
namespace {

#define CRC_FOLD_TARGET __attribute__((target("pclmul,ssse3,sse4.1")))

// Powers of x modulo the reflected polynomial for folding 512, 128 and 64 bits, then the
// polynomial and its Barrett constant for the last reduction.
alignas(16) constexpr std::uint64_t kFold4[] = {0x0154442bd4, 0x01c6e41596};
alignas(16) constexpr std::uint64_t kFold1[] = {0x01751997d0, 0x00ccaa009e};
alignas(16) constexpr std::uint64_t kFold64[] = {0x0163cd6124, 0x0000000000};
alignas(16) constexpr std::uint64_t kBarrett[] = {0x01db710641, 0x01f7011641};

// Walks data from its end down, one 16-byte block per call, each block's bytes reversed.
struct ReversedBlocks {
  const unsigned char* end;
  CRC_FOLD_TARGET __m128i Next() {
    end -= 16;
    const __m128i reverse = _mm_set_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    return _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(end)), reverse);
  }
};

CRC_FOLD_TARGET __m128i Fold(__m128i acc, __m128i k, __m128i next) {
  __m128i low = _mm_clmulepi64_si128(acc, k, 0x00);
  __m128i high = _mm_clmulepi64_si128(acc, k, 0x11);
  return _mm_xor_si128(_mm_xor_si128(high, low), next);
}

CRC_FOLD_TARGET __m128i Load(const std::uint64_t* constants) {
  return _mm_load_si128(reinterpret_cast<const __m128i*>(constants));
}

// The 32-bit register that a 128-bit remainder stands for.
CRC_FOLD_TARGET std::uint32_t Reduce(__m128i x1) {
  const __m128i low32 = _mm_setr_epi32(~0, 0, ~0, 0);
  __m128i x2 = _mm_clmulepi64_si128(x1, Load(kFold1), 0x10);
  x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), x2);
  x2 = _mm_srli_si128(x1, 4);
  x1 = _mm_clmulepi64_si128(_mm_and_si128(x1, low32), Load(kFold64), 0x00);
  x1 = _mm_xor_si128(x1, x2);
  const __m128i poly = Load(kBarrett);
  x2 = _mm_clmulepi64_si128(_mm_and_si128(x1, low32), poly, 0x10);
  x2 = _mm_clmulepi64_si128(_mm_and_si128(x2, low32), poly, 0x00);
  return static_cast<std::uint32_t>(_mm_extract_epi32(_mm_xor_si128(x1, x2), 1));
}

// The register after the last 16 * blocks bytes of data[0..n), reversed; blocks >= 4.
CRC_FOLD_TARGET std::uint32_t FoldBlocks(std::uint32_t reg, ReversedBlocks& in, std::size_t blocks) {
  __m128i x1 = _mm_xor_si128(in.Next(), _mm_cvtsi32_si128(static_cast<int>(reg)));
  __m128i x2 = in.Next(), x3 = in.Next(), x4 = in.Next();
  blocks -= 4;
  const __m128i k4 = Load(kFold4);
  for (; blocks >= 4; blocks -= 4) {
    x1 = Fold(x1, k4, in.Next());
    x2 = Fold(x2, k4, in.Next());
    x3 = Fold(x3, k4, in.Next());
    x4 = Fold(x4, k4, in.Next());
  }
  const __m128i k1 = Load(kFold1);
  x1 = Fold(Fold(Fold(x1, k1, x2), k1, x3), k1, x4);
  for (; blocks > 0; --blocks) x1 = Fold(x1, k1, in.Next());
  return Reduce(x1);
}

}  // namespace

bool CrcFoldAvailable() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("ssse3") &&
         __builtin_cpu_supports("sse4.1");
}

std::uint32_t CrcFoldReversed(std::uint32_t crc, const unsigned char* data, std::size_t n) {
  std::uint32_t reg = ~crc;
  if (n >= 64) {
    ReversedBlocks in{data + n};
    reg = FoldBlocks(reg, in, n / 16);
    n %= 16;  // what is left is the front of the data, the last bytes to go in
  }
  return ~TableWalk(reg, data, n);
}

#else

bool CrcFoldAvailable() { return false; }

std::uint32_t CrcFoldReversed(std::uint32_t crc, const unsigned char* data, std::size_t n) {
  return ~TableWalk(~crc, data, n);
}

#endif

}  // namespace Runtime
