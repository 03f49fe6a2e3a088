#pragma once

#include <istream>
#include <ostream>

namespace Runtime {

// gzip (RFC 1952) over streams. Bad arguments throw std::invalid_argument; damaged or truncated
// gzip data and stream failures throw std::runtime_error.
class GZipUtility {
 public:
  // Compresses what remains of `inStream` into `outStream` with `bufferSize`-byte buffers at deflate
  // `level` (0 to 9, or -1 for zlib's default). With `isStreamOwner` both streams are closed when
  // done (file streams; others are flushed).
  static void GZipCompress(std::istream& inStream, std::ostream& outStream, bool isStreamOwner,
                           int bufferSize, int level);
  // Decompresses every gzip member of `inStream` into `outStream`.
  static void GZipDecompress(std::istream& inStream, std::ostream& outStream, bool isStreamOwner);
};

}  // namespace Runtime
