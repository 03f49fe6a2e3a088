#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// A file's bytes, held for as long as the object lives: the file mapped read-only (the page
// cache's own pages, nothing copied) when it can be, else read whole into memory (a pipe, or a
// file the kernel makes as it is read).
//
// A private mapping does not protect against the file being cut short on disk: a read past the
// new end would raise SIGBUS, and no handler is installed for it (the process's signal handling
// belongs to the JVM the Java bridge starts in it). The app never cuts a file short under a
// reader: it replaces files whole by renaming a new one over the old (engine/atomic_file.h, and
// the persistent root's whole-file saves and pack installation), which leaves a mapping of the
// old file, and its inode, intact until it is unmapped.
class MappedBytes {
 public:
  // When the pages of the mapping are set up: each as it is first read (for a reader that reads
  // part of the file), or all in one call (for one that reads all of it).
  enum class Pages { WhenRead, AtOnce };

  // Throws std::runtime_error when the file cannot be opened or read.
  explicit MappedBytes(const std::string& path, Pages pages = Pages::WhenRead);
  ~MappedBytes();
  MappedBytes(const MappedBytes&) = delete;
  MappedBytes& operator=(const MappedBytes&) = delete;

  std::string_view view() const { return {data_, size_}; }
  bool mapped() const { return mapped_; }

 private:
  const char* data_ = nullptr;
  std::size_t size_ = 0;
  bool mapped_ = false;
  std::string copy_;  // the bytes, when not mapped
};

}  // namespace engine
