#pragma once

#include <cstdint>

namespace Runtime {

// How far the unpacking of an upgrade pack has come, by entries. The scene's own bar follows the
// position in the archive, which stops short of the end (the entry list follows the data); a
// display that counts files reads this instead, and knows when the unpacking is over.
struct UnpackCount {
  enum class Stage { None, Running, Done };
  Stage stage = Stage::None;  // Done: the last pack unpacked whole; None again at a new download
  std::uint64_t unpacked = 0;
  std::uint64_t listed = 0;  // the number of entries the archive lists
};

}  // namespace Runtime
