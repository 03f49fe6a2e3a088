#include "engine/java_host_jar.h"

#include <cstdlib>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

fs::path FindHostJarAbove(const fs::path& executable) {
  const fs::path relative = fs::path("share") / "cardshell" / "cardshell-host.jar";
  std::error_code error;
  for (fs::path dir = executable.parent_path(); !dir.empty(); dir = dir.parent_path()) {
    if (fs::is_regular_file(dir / relative, error)) return dir / relative;
    if (dir == dir.root_path()) break;
  }
  return {};
}

std::string HostJarPath() {
  if (const char* path = std::getenv("CARDSHELL_HOST_JAR"); path && *path) return path;
  std::error_code error;
  auto executable = fs::read_symlink("/proc/self/exe", error);
  return error ? std::string() : FindHostJarAbove(executable).string();
}

}  // namespace engine
