#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace app {

// The part of a file a Range header asks for.
struct ByteRange {
  std::uint64_t first = 0;
  std::uint64_t length = 0;
};

// What to answer a request for a file of `size` bytes with Range header `header` (empty when the
// request had none): the whole file (200), one part (206), or nothing satisfiable (416).
struct RangeAnswer {
  enum class Kind { Whole, Part, Unsatisfiable } kind = Kind::Whole;
  ByteRange range;
};

// Single ranges "bytes=A-B", "bytes=A-" and "bytes=-N" are served (the unit in any case); an end
// past the file is cut to it, a start past it is unsatisfiable. A header that is not one valid
// byte range (several ranges, another unit, bad syntax, an end before the start, a number past 64
// bits) is ignored, as servers may, and the whole file is sent.
RangeAnswer AnswerRange(const std::string& header, std::uint64_t size);

}  // namespace app
