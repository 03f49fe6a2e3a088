#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Runtime {

// Reads a zip archive entry by entry (minizip). Every failure, from a file that is not an archive
// to bad compressed data or a wrong entry CRC, throws std::runtime_error naming the archive.
class ZipReader {
 public:
  explicit ZipReader(const std::string& path);
  ~ZipReader();
  ZipReader(const ZipReader&) = delete;
  ZipReader& operator=(const ZipReader&) = delete;

  // The number of entries the archive's directory lists.
  std::uint64_t EntryCount();
  // Moves to the first or the next entry; false when there is none.
  bool GoToFirst();
  bool GoToNext();

  // The current entry's name as stored (raw bytes).
  std::string EntryName();
  // Writes the current entry's data to `file` (created or truncated); a file left half-written
  // by a failure is removed. Returns the archive position just past the entry's compressed data.
  std::uint64_t ExtractCurrent(const std::filesystem::path& file);
  // Checks the current entry's header without writing anything; returns its data's position.
  std::uint64_t SkipCurrent();

 private:
  [[noreturn]] void Fail(const std::string& what, int code) const;
  bool Move(int result);
  void OpenCurrent();
  std::uint64_t CopyCurrentTo(std::FILE* out, const std::filesystem::path& file);

  std::string path_;
  void* archive_ = nullptr;  // minizip's unzFile
  std::vector<char> buffer_;
};

}  // namespace Runtime
