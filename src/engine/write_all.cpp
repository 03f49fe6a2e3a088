#include "engine/write_all.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace engine {

void WriteAll(int fd, std::string_view bytes, const std::filesystem::path& path) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      throw std::filesystem::filesystem_error("cannot write", path,
                                              std::error_code(errno, std::generic_category()));
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace engine
