#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace app {

// A file's whole content mapped read-only into memory: the page cache's own pages, neither copied
// nor zeroed first, so a tool reading a large input pays for the bytes it reads and no more. The
// file is checked as the tools check their inputs (input_file.h); std::runtime_error names what
// is wrong.
class MappedFile {
 public:
  explicit MappedFile(const std::string& path);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  std::string_view text() const { return {static_cast<const char*>(data_), size_}; }

 private:
  void* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace app
