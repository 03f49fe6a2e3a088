#include "engine/mapped_bytes.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace engine {
namespace {

[[noreturn]] void Fail(const std::string& path) {
  throw std::runtime_error("cannot read " + path + ": " + std::strerror(errno));
}

class Descriptor {
 public:
  explicit Descriptor(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    if (fd_ < 0) Fail(path);
  }
  ~Descriptor() { ::close(fd_); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Everything the descriptor still gives, read to its end.
std::string ReadToEnd(int fd, const std::string& path) {
  std::string bytes;
  char buffer[64 * 1024];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) return bytes;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail(path);
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
}

}  // namespace

MappedBytes::MappedBytes(const std::string& path, Pages pages) {
  Descriptor fd(path);
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) Fail(path);
  if (S_ISREG(status.st_mode) && status.st_size > 0) {
    auto size = static_cast<std::size_t>(status.st_size);
    // At once, one call maps the cached pages instead of a fault per few pages.
    int flags = MAP_PRIVATE | (pages == Pages::AtOnce ? MAP_POPULATE : 0);
    void* data = ::mmap(nullptr, size, PROT_READ, flags, fd.get(), 0);
    if (data != MAP_FAILED) {
      data_ = static_cast<const char*>(data), size_ = size, mapped_ = true;
      return;
    }
  }
  copy_ = ReadToEnd(fd.get(), path);
  data_ = copy_.data(), size_ = copy_.size();
}

MappedBytes::~MappedBytes() {
  if (mapped_) ::munmap(const_cast<char*>(data_), size_);
}

}  // namespace engine
