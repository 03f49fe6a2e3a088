#include "download/ZipEntryName.h"

#include <cctype>
#include <stdexcept>

namespace Runtime {
namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Archives made on Windows may use "\" as well, so both count as separators here.
bool ClimbsOut(const std::string& name) {
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = start;
    while (end < name.size() && !IsSeparator(name[end])) ++end;
    if (name.compare(start, end - start, "..") == 0) return true;
    start = end + 1;
  }
  return false;
}

bool IsAbsolute(const std::string& name) {
  if (!name.empty() && IsSeparator(name[0])) return true;
  return name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]));
}

}  // namespace

ZipEntryName SplitZipEntryName(const std::string& name) {
  if (IsAbsolute(name) || ClimbsOut(name) || name.find('\0') != std::string::npos)
    throw std::runtime_error("UnZip: refused entry \"" + name + "\": its path leaves the output directory");
  std::size_t slash = name.rfind('/');
  if (slash == std::string::npos) return {"", name};
  return {name.substr(0, slash), name.substr(slash + 1)};
}

}  // namespace Runtime
