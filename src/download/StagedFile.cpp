#include "download/StagedFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "engine/write_all.h"

namespace Runtime {
namespace {

// A full disk is named as such: it is the one failure that a retry elsewhere does not cure.
[[noreturn]] void Throw(const std::string& what, const std::string& path, int error) {
  if (error == ENOSPC || error == EDQUOT)
    throw std::runtime_error("no space left on device: cannot " + what + " " + path);
  throw std::runtime_error("cannot " + what + " " + path + ": " + std::strerror(error));
}

}  // namespace

void WriteStagedFragments(const std::string& path, const std::vector<std::string>& fragments, bool rewrite) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (rewrite ? O_TRUNC : O_APPEND), 0644);
  if (fd < 0) Throw("open for writing", path, errno);
  try {
    for (const auto& fragment : fragments) engine::WriteAll(fd, fragment, path);
  } catch (const std::filesystem::filesystem_error& error) {
    ::close(fd);
    Throw("write", path, error.code().value());
  }
  if (::close(fd) != 0) Throw("write", path, errno);
}

}  // namespace Runtime
