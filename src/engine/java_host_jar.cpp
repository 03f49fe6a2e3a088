#include "engine/java_host_jar.h"

#include <cstdlib>

#include "engine/file_above.h"

namespace engine {

namespace fs = std::filesystem;

fs::path FindHostJarAbove(const fs::path& executable) {
  return FindFileAbove(executable, fs::path("share") / "cardshell" / "cardshell-host.jar");
}

std::string HostJarPath() {
  if (const char* path = std::getenv("CARDSHELL_HOST_JAR"); path && *path) return path;
  const auto executable = RunningExecutable();
  return executable.empty() ? std::string() : FindHostJarAbove(executable).string();
}

}  // namespace engine
