#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/asset.h"
#include "engine/dependency_table.h"

namespace engine {

// The dependency table of a platform's bundles, the asset "AssetBundleManifest" of the manifest
// bundle (named after the platform folder: "Android.unity3d"). Its table has no cycle: the asset
// does not load from a manifest that has one.
class AssetBundleManifest final : public Asset {
 public:
  static constexpr std::string_view kAssetName = "AssetBundleManifest";

  // Throws std::invalid_argument for a table with a cycle.
  AssetBundleManifest(std::string name, DependencyTable table);

  // Every bundle the table lists, in name order.
  std::vector<std::string> GetAllAssetBundles() const;
  // As listed; none for a bundle the table does not list.
  std::vector<std::string> GetDirectDependencies(std::string_view bundle) const;
  // Direct and indirect, dependencies first (see AllDependencies).
  std::vector<std::string> GetAllDependencies(std::string_view bundle) const {
    return AllDependencies(table_, bundle);
  }
  const DependencyTable& table() const { return table_; }

 private:
  DependencyTable table_;
};

}  // namespace engine
