#include "engine/file_inside.h"

#include <algorithm>

namespace engine {
namespace fs = std::filesystem;

bool IsWithin(const fs::path& root, const fs::path& path) {
  return std::mismatch(root.begin(), root.end(), path.begin(), path.end()).first == root.end();
}

std::optional<fs::path> RegularFileInside(const fs::path& canonicalRoot, const fs::path& relative) {
  std::error_code error;
  auto resolved = fs::canonical(canonicalRoot / relative, error);
  if (error || !IsWithin(canonicalRoot, resolved) || !fs::is_regular_file(resolved, error))
    return std::nullopt;
  return resolved;
}

}  // namespace engine
