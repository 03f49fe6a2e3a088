/*
 * Indexes the local CRCs by file name, then looks up each remote asset there. A file that only the
 * local manifest lists is never reported.
 */
#include "upgrade/AssetDiff.h"

namespace Runtime {

AssetDiff::AssetDiff(const std::vector<AssetObj>& localAssets) {
  // emplace keeps the first entry of a name listed twice.
  for (const auto& asset : localAssets) localCrcs_.emplace(asset.name, asset.crc);
}

bool AssetDiff::Differs(const AssetObj& remote) const {
  auto local = localCrcs_.find(remote.name);
  return local == localCrcs_.end() || local->second != remote.crc;
}

DiffrenceAssets DifferenceOf(const VersionInfoObj& local, const VersionInfoObj& remote) {
  AssetDiff diff(local.assets);
  DiffrenceAssets result;
  for (const auto& asset : remote.assets)
    if (diff.Differs(asset)) result.Add(asset);
  // Must follow the last Add, since it derives the size text from the total.
  result.Finish();
  return result;
}

}  // namespace Runtime
