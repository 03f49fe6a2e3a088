#pragma once

#include <filesystem>
#include <string>

#include <CLI/CLI.hpp>

#include "upgrade/VersionInfoObj.h"

namespace app {

// The version texts a manifest carries besides its files.
struct ManifestVersions {
  std::string appVer;
  std::string resVer;
  std::string lowestResVer = "0.0.0";    // nothing is too low to update in place
  std::string sentientResVer = "0.0.0";  // no update asks the user first
};

// The manifest of `dir`: its top-level files by name with CRC and size, leaving out any
// "version.json" (the manifest does not list itself) and the file `output`, where it is written.
Runtime::VersionInfoObj ManifestOf(const std::filesystem::path& dir, const ManifestVersions& versions,
                                   const std::filesystem::path& output = {});

// `cardshell manifest DIR --app-ver A --res-ver R [--lowest L] [--sentient S] -o FILE`.
void AddManifestCommand(CLI::App& root);

}  // namespace app
