#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/byte_source.h"
#include "engine/zip_memory.h"

namespace engine {

// The files of a zip archive held in memory, looked up by their stored names ("a/b.txt"). The
// directory is read once when the source is made; a name the outside-name rule refuses is not
// listed. An archive that cannot be read throws std::runtime_error; so does an entry whose data
// is damaged, encrypted or larger than its header says.
class ZipSource : public ByteSource {
 public:
  // Entries larger than this are refused when read: an archive's own header could otherwise ask
  // for any amount of memory.
  static constexpr std::uint64_t kMaxEntryBytes = 512ull * 1024 * 1024;

  explicit ZipSource(std::string bytes, std::string label = "archive");
  ~ZipSource() override;
  ZipSource(const ZipSource&) = delete;
  ZipSource& operator=(const ZipSource&) = delete;

  bool Exists(std::string_view name) const override { return Find(name) != nullptr; }
  std::optional<std::uint64_t> Size(std::string_view name) const override;
  std::optional<std::string> Read(std::string_view name) const override;

  // The stored names of the files (not folders), in name order.
  std::vector<std::string> Names() const;

 private:
  struct Entry {
    std::uint64_t size = 0;
    std::uint64_t position = 0;  // minizip's position of the entry in the central directory
    std::uint64_t number = 0;
  };
  const Entry* Find(std::string_view name) const;
  void ReadDirectory();
  [[noreturn]] void Fail(const std::string& what) const;

  std::string bytes_;
  std::string label_;
  std::unique_ptr<ZipMemoryFile> file_;
  void* archive_ = nullptr;  // minizip's unzFile
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace engine
