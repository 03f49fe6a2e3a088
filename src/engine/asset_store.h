#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ref.h"

namespace engine {

class Asset;
class AssetBundle;
class BundleContent;

// The engine's loaded bundles, and the assets left behind by bundles unloaded without their
// objects. Cleared (everything destroyed) when the engine ends. Main thread only.
class AssetStore {
 public:
  AssetStore() = default;
  ~AssetStore();
  AssetStore(const AssetStore&) = delete;
  AssetStore& operator=(const AssetStore&) = delete;

  // Owns a new bundle of `content`; throws std::runtime_error "LABEL: ..." when a bundle of the
  // same name is loaded.
  Ref<AssetBundle> Add(std::shared_ptr<const BundleContent> content, std::string_view label);
  Ref<AssetBundle> Find(std::string_view name) const;
  // In name order.
  std::vector<Ref<AssetBundle>> bundles() const;

  // Keeps an asset made at run time (a script's material) as if its bundle had been unloaded.
  void Adopt(std::shared_ptr<Asset> asset) { Keep(std::move(asset)); }
  // Destroys the kept assets that nothing else keeps (no shared_ptr besides the
  // store's); their Refs then read as absent.
  void UnloadUnusedAssets();
  // Unloads every bundle with its objects and destroys every kept asset.
  void Clear();

 private:
  friend class AssetBundle;
  void Remove(const AssetBundle& bundle);
  void Keep(std::shared_ptr<Asset> asset) { kept_.push_back(std::move(asset)); }

  std::map<std::string, std::shared_ptr<AssetBundle>, std::less<>> bundles_;
  std::vector<std::shared_ptr<Asset>> kept_;
};

}  // namespace engine
