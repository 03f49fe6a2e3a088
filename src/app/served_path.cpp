#include "app/served_path.h"

#include <algorithm>

namespace app {
namespace fs = std::filesystem;

namespace {

bool IsInside(const fs::path& root, const fs::path& path) {
  auto [rootEnd, pathAt] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
  return rootEnd == root.end();
}

// The path's segments joined below nothing, or nothing when a segment could climb or hide one.
std::optional<fs::path> RelativePath(const std::string& urlPath) {
  if (urlPath.empty() || urlPath.front() != '/') return std::nullopt;
  if (urlPath.find_first_of(std::string("\\\0", 2)) != std::string::npos) return std::nullopt;
  fs::path relative;
  std::size_t start = 1;
  while (start <= urlPath.size()) {
    auto end = std::min(urlPath.find('/', start), urlPath.size());
    auto segment = urlPath.substr(start, end - start);
    if (segment == "..") return std::nullopt;
    if (!segment.empty() && segment != ".") relative /= segment;
    start = end + 1;
  }
  return relative;
}

}  // namespace

std::optional<fs::path> ServedPath(const fs::path& canonicalRoot, const std::string& urlPath) {
  auto relative = RelativePath(urlPath);
  if (!relative || relative->empty()) return std::nullopt;
  std::error_code error;
  auto resolved = fs::canonical(canonicalRoot / *relative, error);
  if (error || !IsInside(canonicalRoot, resolved) || !fs::is_regular_file(resolved, error))
    return std::nullopt;
  return resolved;
}

}  // namespace app
