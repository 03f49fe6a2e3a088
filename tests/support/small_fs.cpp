#include "support/small_fs.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace testsupport {

namespace fs = std::filesystem;

std::optional<SmallFileSystem> SmallFileSystem::Mount(std::size_t bytes) {
  auto dir = fs::temp_directory_path() / ("cardshell-smallfs-XXXXXX");
  std::string pattern = dir.string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (!mkdtemp(buffer.data())) return std::nullopt;
  fs::path path(buffer.data());
  std::string options = "size=" + std::to_string(bytes);
  if (mount("tmpfs", path.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
    fs::remove(path);
    return std::nullopt;
  }
  return SmallFileSystem(path);
}

SmallFileSystem::SmallFileSystem(SmallFileSystem&& other) noexcept : path_(std::move(other.path_)) {
  other.path_.clear();
}

SmallFileSystem::~SmallFileSystem() {
  if (path_.empty()) return;
  umount2(path_.c_str(), MNT_DETACH);
  std::error_code ignored;
  fs::remove(path_, ignored);
}

void SmallFileSystem::Fill(const std::string& name) const {
  int fd = ::open((path_ / name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return;
  std::vector<char> block(64 * 1024, 'x');
  // Unbuffered writes of shrinking size, so that no byte of space is left over.
  for (std::size_t size = block.size(); size > 0; size /= 2)
    while (::write(fd, block.data(), size) == static_cast<ssize_t>(size)) {
    }
  ::close(fd);
}

void SmallFileSystem::MoveIn(const fs::path& dir) const {
  for (const auto& entry : fs::directory_iterator(dir))
    fs::copy(entry.path(), path_ / entry.path().filename(), fs::copy_options::recursive);
  fs::remove_all(dir);
  fs::create_directory_symlink(path_, dir);
}

}  // namespace testsupport
