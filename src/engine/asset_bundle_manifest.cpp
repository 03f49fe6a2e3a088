#include "engine/asset_bundle_manifest.h"

namespace engine {

AssetBundleManifest::AssetBundleManifest(std::string name, DependencyTable table)
    : Asset(std::move(name)), table_(std::move(table)) {
  CheckNoDependencyCycle(table_);
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
  std::vector<std::string> names;
  names.reserve(table_.size());
  for (const auto& [name, deps] : table_) names.push_back(name);
  return names;
}

std::vector<std::string> AssetBundleManifest::GetDirectDependencies(std::string_view bundle) const {
  auto it = table_.find(bundle);
  return it == table_.end() ? std::vector<std::string>{} : it->second;
}

}  // namespace engine
