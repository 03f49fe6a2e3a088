#include "app/served_path.h"

#include <algorithm>
#include <string_view>

#include "engine/file_inside.h"
#include "engine/outside_name.h"

namespace app {
namespace fs = std::filesystem;

namespace {

// The path below the root, or nothing when the app's rule for outside names refuses it. Empty and
// "." segments are dropped first: in a request they name the same file as the path without them.
std::optional<fs::path> RelativePath(const std::string& urlPath) {
  if (urlPath.empty() || urlPath.front() != '/') return std::nullopt;
  std::string relative;
  for (std::size_t start = 1; start <= urlPath.size();) {
    auto end = std::min(urlPath.find('/', start), urlPath.size());
    auto segment = std::string_view(urlPath).substr(start, end - start);
    if (!segment.empty() && segment != ".") relative.append(relative.empty() ? "" : "/").append(segment);
    start = end + 1;
  }
  if (!engine::IsSafeOutsideName(relative, engine::NameShape::Path)) return std::nullopt;
  return fs::path(relative);
}

}  // namespace

std::optional<fs::path> ServedPath(const fs::path& canonicalRoot, const std::string& urlPath) {
  auto relative = RelativePath(urlPath);
  if (!relative || relative->empty()) return std::nullopt;
  return engine::RegularFileInside(canonicalRoot, *relative);
}

}  // namespace app
