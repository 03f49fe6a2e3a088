#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Runtime {

// Continues a standard CRC-32 (zlib's convention: `crc` is a finished value, 0 to start) over
// data[0..n) taken from its last byte to its first, in one pass over the data.
std::uint32_t CrcReversed(std::uint32_t crc, const unsigned char* data, std::size_t n);

// One way of computing CrcReversed. The fastest one the CPU can run is the one used; the others stay
// reachable so each can be checked against the same values.
struct CrcReverseKernel {
  const char* name;
  std::uint32_t (*run)(std::uint32_t crc, const unsigned char* data, std::size_t n);
};
// The kernels this CPU can run, fastest first; the portable one is always last.
std::vector<CrcReverseKernel> CrcReverseKernels();

}  // namespace Runtime
