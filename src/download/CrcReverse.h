#pragma once

#include <cstddef>

namespace Runtime {

// Writes src[n-1], ..., src[0] to dst[0], ..., dst[n-1]. The check value walks data from its last
// byte to its first; reversing blocks lets zlib's fast forward CRC do the table work.
void CrcReverseCopy(const unsigned char* src, unsigned char* dst, std::size_t n);

}  // namespace Runtime
