#include "app/commands/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "app/commands/input_file.h"

namespace app {
namespace {

[[noreturn]] void Fail(const std::string& path) {
  throw std::runtime_error("cannot read " + path + ": " + std::strerror(errno));
}

}  // namespace

MappedFile::MappedFile(const std::string& path) {
  if (auto problem = InputFileProblem(path)) throw std::runtime_error(*problem);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) Fail(path);
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    ::close(fd);
    Fail(path);
  }
  size_ = static_cast<std::size_t>(status.st_size);
  if (size_ > 0) {
    // Populated at once: one call maps the cached pages instead of a fault per page.
    data_ = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (data_ == MAP_FAILED) {
      data_ = nullptr;
      ::close(fd);
      Fail(path);
    }
  }
  ::close(fd);
}

MappedFile::~MappedFile() {
  if (data_) ::munmap(data_, size_);
}

}  // namespace app
