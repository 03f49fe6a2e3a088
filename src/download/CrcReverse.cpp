#include "download/CrcReverse.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "download/CrcFold.h"

namespace Runtime {
namespace {

// Reversed data is handed to zlib in blocks small enough to stay in the first-level cache.
constexpr std::size_t kBlockSize = 16 * 1024;

// Writes src[n-1], ..., src[0] to dst[0], ..., dst[n-1], a byte swap per 8 bytes.
void ReverseCopy(const unsigned char* src, unsigned char* dst, std::size_t n) {
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, src + n - 8 - i, 8);
    w = __builtin_bswap64(w);
    std::memcpy(dst + i, &w, 8);
  }
  for (; i < n; ++i) dst[i] = src[n - 1 - i];
}

// Any CPU: blocks reversed into a small buffer, each fed to zlib's forward CRC.
std::uint32_t PortableReversed(std::uint32_t crc, const unsigned char* data, std::size_t n) {
  alignas(64) unsigned char block[kBlockSize];
  while (n > 0) {
    std::size_t size = std::min(n, kBlockSize);
    n -= size;
    ReverseCopy(data + n, block, size);
    crc = static_cast<std::uint32_t>(crc32(crc, block, static_cast<uInt>(size)));
  }
  return crc;
}

}  // namespace

std::vector<CrcReverseKernel> CrcReverseKernels() {
  std::vector<CrcReverseKernel> kernels;
  if (CrcFoldAvailable()) kernels.push_back({"carry-less fold", CrcFoldReversed});
  kernels.push_back({"reversed blocks into zlib", PortableReversed});
  return kernels;
}

std::uint32_t CrcReversed(std::uint32_t crc, const unsigned char* data, std::size_t n) {
  static const auto fastest = CrcReverseKernels().front().run;
  return fastest(crc, data, n);
}

}  // namespace Runtime
