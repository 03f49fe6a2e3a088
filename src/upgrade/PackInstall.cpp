#include "upgrade/PackInstall.h"

#include <fmt/format.h>

#include <stdexcept>
#include <vector>

#include "resources/ResourceModule.h"
#include "upgrade/VersionInfoObj.h"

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

std::string PackManifestProblem(const fs::path& unpacked, const std::string& manifestName,
                                const std::optional<std::string>& expectedResVer) {
  const auto path = unpacked / manifestName;
  std::optional<std::string> text;
  try {
    text = ResourceModule::ReadAllString2(path.string());
  } catch (const std::exception& e) {
    return fmt::format("its {0} cannot be read: {1}", manifestName, e.what());
  }
  if (!text) return fmt::format("it brings no {0} at its top level", manifestName);
  VersionInfoObj manifest;
  try {
    manifest = VersionInfoObj::Parse(*text);
  } catch (const std::invalid_argument& e) {
    return fmt::format("its {0} is not a valid version manifest: {1}", manifestName, e.what());
  }
  if (expectedResVer && manifest.resVer != *expectedResVer)
    return fmt::format("its {0} is for resource version \"{1}\", not \"{2}\"", manifestName, manifest.resVer,
                       *expectedResVer);
  return "";
}

}  // namespace Runtime
