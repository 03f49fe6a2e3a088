#pragma once

#include <memory>
#include <string>

#include "engine/asset.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/type_registry.h"
#include "resources/ResLoader.h"

namespace Runtime {

class AssetBundleLoader;

// One named asset of a type from a bundle. Never shared or cached: each load makes its own
// loader, which gives its one reference back itself when it ends (its caller does not release
// it). The asset lives only while something else keeps its bundle loaded. Its result is the asset.
class ResAssetLoader : public ResLoader {
 public:
  // `url` is the asset's name inside the bundle `assetBundleName`.
  static std::shared_ptr<ResAssetLoader> Load(const std::string& url, ResLoaderDelegate callback,
                                              const std::string& assetBundleName, const engine::Type& type,
                                              LoaderMode loaderMode);

  void Init(const std::string& url, const std::string& bundleName, const engine::Type& type, LoaderMode mode);

  // The asset, or null.
  engine::Ref<engine::Asset> Asset() const { return asset_; }

 private:
  static engine::Routine Run(std::shared_ptr<ResAssetLoader> self);
  engine::Task<> LoadFrom(engine::AssetBundle& bundle);

  const engine::Type* assetType = nullptr;
  std::string assetBundleName;
  engine::Ref<engine::Asset> asset_;
};

}  // namespace Runtime
