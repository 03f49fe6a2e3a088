#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace testsupport {

// A tmpfs of a fixed size mounted on a fresh directory, for full-disk cases; unmounted and
// removed at the end. Mounting needs root: Mount() gives nothing where it is refused, and the
// caller skips with SmallFileSystem::kSkipReason.
class SmallFileSystem {
 public:
  static constexpr const char* kSkipReason = "a tmpfs cannot be mounted here (needs root)";

  static std::optional<SmallFileSystem> Mount(std::size_t bytes);
  ~SmallFileSystem();
  SmallFileSystem(SmallFileSystem&& other) noexcept;
  SmallFileSystem& operator=(SmallFileSystem&&) = delete;
  SmallFileSystem(const SmallFileSystem&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  // Fills what is left with one file, so the next write fails with "no space".
  void Fill(const std::string& name = "filler") const;
  // Moves the folder `dir` with its content onto this disk and leaves a link to the disk in its
  // place, so that whatever uses `dir` writes here.
  void MoveIn(const std::filesystem::path& dir) const;

 private:
  explicit SmallFileSystem(std::filesystem::path path) : path_(std::move(path)) {}
  std::filesystem::path path_;
};

}  // namespace testsupport
