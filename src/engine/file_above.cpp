#include "engine/file_above.h"

#include <system_error>

namespace engine {

namespace fs = std::filesystem;

fs::path FindFileAbove(const fs::path& executable, const fs::path& relative) {
  std::error_code error;
  for (fs::path dir = executable.parent_path(); !dir.empty(); dir = dir.parent_path()) {
    if (fs::is_regular_file(dir / relative, error)) return dir / relative;
    if (dir == dir.root_path()) break;
  }
  return {};
}

fs::path RunningExecutable() {
  std::error_code error;
  auto executable = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path() : executable;
}

}  // namespace engine
