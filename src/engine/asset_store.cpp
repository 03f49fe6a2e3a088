#include "engine/asset_store.h"

#include <algorithm>
#include <stdexcept>

#include "engine/asset_bundle.h"

namespace engine {

AssetStore::~AssetStore() { Clear(); }

Ref<AssetBundle> AssetStore::Add(std::shared_ptr<const BundleContent> content, std::string_view label) {
  const std::string& name = content->name();
  if (bundles_.count(name))
    throw std::runtime_error(std::string(label) + ": another asset bundle named \"" + name + "\" is loaded");
  std::shared_ptr<AssetBundle> bundle(new AssetBundle(std::move(content), *this));
  bundles_.emplace(bundle->name(), bundle);
  return bundle.get();
}

Ref<AssetBundle> AssetStore::Find(std::string_view name) const {
  auto it = bundles_.find(name);
  return it == bundles_.end() ? nullptr : it->second.get();
}

std::vector<Ref<AssetBundle>> AssetStore::bundles() const {
  std::vector<Ref<AssetBundle>> loaded;
  for (const auto& [name, bundle] : bundles_) loaded.emplace_back(bundle.get());
  return loaded;
}

void AssetStore::Remove(const AssetBundle& bundle) {
  auto it = bundles_.find(bundle.name());
  if (it != bundles_.end() && it->second.get() == &bundle) bundles_.erase(it);
}

void AssetStore::UnloadUnusedAssets() {
  auto unused = std::stable_partition(
      kept_.begin(), kept_.end(), [](const std::shared_ptr<Asset>& asset) { return asset.use_count() > 1; });
  for (auto it = unused; it != kept_.end(); ++it) (*it)->DestroyAsset();
  kept_.erase(unused, kept_.end());
}

void AssetStore::Clear() {
  while (!bundles_.empty()) bundles_.begin()->second->Unload(true);  // which removes it
  for (auto& asset : kept_) asset->DestroyAsset();
  kept_.clear();
}

}  // namespace engine
