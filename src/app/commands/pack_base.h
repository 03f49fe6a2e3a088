#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "upgrade/VersionInfoObj.h"

namespace app {

// What an upgrade pack updates from: a resource version alone, or the old version's manifest, whose
// files the pack then leaves out where they are unchanged.
struct PackBase {
  std::string resVer;
  std::optional<Runtime::VersionInfoObj> manifest;
};

// `--from` of `cardshell pack`: a manifest file (its resVer and assets), a directory (the
// resource version of its version.json and the files it holds, as `cardshell manifest` lists
// them), or else a plain resource version. Throws std::runtime_error saying which it is not.
PackBase ReadPackBase(const std::string& from);

}  // namespace app
