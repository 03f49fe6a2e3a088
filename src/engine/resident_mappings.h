#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// One mapping of the process's address space as /proc/self/smaps describes it.
struct ResidentMapping {
  std::uintptr_t begin = 0, end = 0;
  bool readOnly = false;
  std::string path;          // the mapped file, a kernel name in brackets, or empty
  std::size_t resident = 0;  // bytes in memory
  std::size_t written = 0;   // bytes no longer the file's own: copy-on-write or anonymous
};

// The process's mappings, in address order; empty where /proc is not mounted.
std::vector<ResidentMapping> ReadResidentMappings();

}  // namespace engine
