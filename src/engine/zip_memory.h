#pragma once

#include <cstdint>
#include <string_view>

#include <minizip/ioapi.h>

namespace engine {

// minizip reading an archive held in memory: the bytes stay the caller's and must outlive every
// handle opened with the returned functions. Debian's minizip ships no memory I/O of its own.
struct ZipMemoryFile {
  std::string_view bytes;
  std::uint64_t position = 0;
};

// Functions for unzOpen2_64(&file, &functions), where `file` is a ZipMemoryFile that the handle
// reads through (one handle at a time per ZipMemoryFile).
zlib_filefunc64_def ZipMemoryFunctions();

}  // namespace engine
