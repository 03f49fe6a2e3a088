#pragma once

#include <cstdint>
#include <string>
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

// minizip writing an archive into memory: its bytes so far and the write position (minizip goes
// back to fill in each entry's sizes).
struct ZipMemorySink {
  std::string bytes;
  std::uint64_t position = 0;
};

// Functions for zipOpen2_64(&sink, APPEND_STATUS_CREATE, nullptr, &functions), where `sink` is a
// ZipMemorySink that outlives the handle.
zlib_filefunc64_def ZipMemorySinkFunctions();

}  // namespace engine
