#include "download/CrcReverse.h"

#include <cstdint>
#include <cstring>

namespace Runtime {
namespace {

using Block = unsigned char __attribute__((vector_size(16)));

// A byte-reversing shuffle of 16 bytes: one instruction with SSSE3 or NEON.
#if defined(__clang__)
#define CRC_REVERSE_BLOCK(v) \
  __builtin_shufflevector(v, v, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0)
#else
#define CRC_REVERSE_BLOCK(v) __builtin_shuffle(v, Block{15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0})
#endif

[[maybe_unused]] inline void ReverseBlocks(const unsigned char* src, unsigned char* dst, std::size_t n) {
  std::size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    Block v;
    std::memcpy(&v, src + n - 16 - i, 16);
    v = CRC_REVERSE_BLOCK(v);
    std::memcpy(dst + i, &v, 16);
  }
  for (; i < n; ++i) dst[i] = src[n - 1 - i];
}

// Without SSSE3 the 16-byte shuffle is slow; a byte swap per 8 bytes is the fast portable form.
[[maybe_unused]] inline void ReverseWords(const unsigned char* src, unsigned char* dst, std::size_t n) {
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, src + n - 8 - i, 8);
    w = __builtin_bswap64(w);
    std::memcpy(dst + i, &w, 8);
  }
  for (; i < n; ++i) dst[i] = src[n - 1 - i];
}

#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("ssse3"))) void ReverseSsse3(const unsigned char* src, unsigned char* dst,
                                                   std::size_t n) {
  ReverseBlocks(src, dst, n);
}

using ReverseFn = void (*)(const unsigned char*, unsigned char*, std::size_t);

ReverseFn PickReverse() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("ssse3") ? ReverseSsse3 : ReverseWords;
}
#endif

}  // namespace

void CrcReverseCopy(const unsigned char* src, unsigned char* dst, std::size_t n) {
#if defined(__x86_64__) || defined(__i386__)
  static const ReverseFn reverse = PickReverse();
  reverse(src, dst, n);
#elif defined(__aarch64__) || defined(__ARM_NEON)
  ReverseBlocks(src, dst, n);
#else
  ReverseWords(src, dst, n);
#endif
}

}  // namespace Runtime
