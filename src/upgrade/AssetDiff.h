#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "upgrade/AssetObj.h"
#include "upgrade/DiffrenceAssets.h"
#include "upgrade/VersionInfoObj.h"

namespace Runtime {

// The comparison of remote assets with a local manifest: a remote asset differs when the local
// manifest has no file of its name, or its first file of that name has another CRC. Sizes are not
// compared. The boot's comparison and the publishers' pack tool both decide through this.
class AssetDiff {
 public:
  explicit AssetDiff(const std::vector<AssetObj>& localAssets);
  bool Differs(const AssetObj& remote) const;

 private:
  std::unordered_map<std::string, std::uint32_t> localCrcs_;
};

// The whole comparison at once, in the remote manifest's order, finished (sizes summed).
DiffrenceAssets DifferenceOf(const VersionInfoObj& local, const VersionInfoObj& remote);

}  // namespace Runtime
