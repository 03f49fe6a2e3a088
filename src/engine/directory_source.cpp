#include "engine/directory_source.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "engine/file_inside.h"
#include "engine/outside_name.h"

namespace engine {
namespace fs = std::filesystem;

DirectorySource::DirectorySource(fs::path root) : root_(std::move(root)) {}

std::optional<fs::path> DirectorySource::Resolve(std::string_view name) const {
  if (!IsSafeOutsideName(name, NameShape::Path) || name.back() == '/') return std::nullopt;
  std::error_code error;
  // The root may be created after the source, so it is resolved on each look-up.
  auto root = fs::canonical(root_, error);
  if (error) return std::nullopt;
  return RegularFileInside(root, fs::path(name));
}

std::optional<std::uint64_t> DirectorySource::Size(std::string_view name) const {
  auto path = Resolve(name);
  if (!path) return std::nullopt;
  std::error_code error;
  auto size = fs::file_size(*path, error);
  if (error) return std::nullopt;
  return size;
}

std::optional<std::string> DirectorySource::Read(std::string_view name) const {
  auto path = Resolve(name);
  if (!path) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path->string() + ": " + std::strerror(errno));
  std::string content;
  char buffer[64 * 1024];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) content.append(buffer, in.gcount());
  if (in.bad()) throw std::runtime_error("cannot read " + path->string() + ": " + std::strerror(errno));
  return content;
}

}  // namespace engine
