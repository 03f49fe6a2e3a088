#pragma once

#include <cstddef>
#include <cstdint>

namespace Runtime {

// True when the CPU multiplies without carries (PCLMULQDQ) and shuffles bytes (SSSE3, SSE4.1).
bool CrcFoldAvailable();

// CrcReversed by carry-less folding: each 16-byte block is byte-reversed in a register as it is
// loaded, so the data is read once and never copied. Only call it when CrcFoldAvailable().
std::uint32_t CrcFoldReversed(std::uint32_t crc, const unsigned char* data, std::size_t n);

}  // namespace Runtime
