#include "upgrade/PackInstall.h"

#include <vector>

namespace Runtime {

namespace fs = std::filesystem;

void InstallTopLevelFiles(const fs::path& from, const fs::path& to, const std::string& lastName) {
  std::vector<fs::path> files;
  bool hasLast = false;
  for (const auto& entry : fs::directory_iterator(from)) {
    if (!entry.is_regular_file()) continue;
    if (entry.path().filename() == lastName)
      hasLast = true;
    else
      files.push_back(entry.path());
  }
  for (const auto& file : files) fs::rename(file, to / file.filename());
  if (hasLast) fs::rename(from / lastName, to / lastName);
}

}  // namespace Runtime
