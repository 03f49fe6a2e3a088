#include "engine/read_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace engine {

std::pair<std::string, std::string> ReadRegularFile(const std::string& path, std::uint64_t maxBytes) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return {{}, "cannot read " + path + ": " + std::strerror(errno)};
  if (!S_ISREG(status.st_mode)) return {{}, "cannot read " + path + ": not a file"};
  if (static_cast<std::uint64_t>(status.st_size) > maxBytes)
    return {{}, path + " is larger than " + std::to_string(maxBytes) + " bytes"};
  std::ifstream in(path, std::ios::binary);
  if (!in) return {{}, "cannot read " + path + ": " + std::strerror(errno)};
  std::string data(static_cast<std::size_t>(status.st_size), '\0');
  if (!in.read(data.data(), static_cast<std::streamsize>(data.size())) || in.peek() != EOF)
    return {{}, "cannot read " + path + ": it changed while being read"};
  return {std::move(data), {}};
}

}  // namespace engine
