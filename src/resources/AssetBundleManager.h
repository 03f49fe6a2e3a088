#pragma once

#include <memory>
#include <string>

#include "engine/asset.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/type_registry.h"
#include "resources/AssetBundleLoader.h"
#include "resources/ResAssetLoader.h"
#include "resources/ResType.h"

namespace Runtime {

// The facade through which the app and the game load and unload bundles and assets. Each bundle
// load adds one reference to the shared loader, which the caller gives back with
// UnloadAssetBundle.
class AssetBundleManager {
 public:
  AssetBundleManager() = delete;

  // Routine: loads the bundle manifest once, before the Lua environment starts.
  static engine::Routine PreloadManifest();

  static std::shared_ptr<AssetBundleLoader> LoadAssetBundle(const std::string& assetBundleName,
                                                            ResLoaderDelegate callback = {},
                                                            LoaderMode loaderMode = LoaderMode::Async);
  static std::shared_ptr<AssetBundleLoader> DownloadAssetBundle(const std::string& assetBundleName,
                                                                ResLoaderDelegate callback = {},
                                                                LoaderMode loaderMode = LoaderMode::Async);
  // Null for a type without a bundle file.
  static std::shared_ptr<AssetBundleLoader> LoadAssetBundle(ResType res, ResLoaderDelegate callback = {},
                                                            LoaderMode loaderMode = LoaderMode::Async);

  // Gives back one reference; nothing for null.
  static void UnloadAssetBundle(const std::shared_ptr<AssetBundleLoader>& loader);
  // Gives back the module sets' reference to the type's bundle, which they then no longer hold.
  static void UnloadAssetBundle(ResType res);
  // Gives back one reference to the cached loader of that name; makes and holds none itself.
  static void UnloadAssetBundle(const std::string& assetBundleName);

  // The asset at once when its bundle is loaded and complete, else null (the bundle's load then
  // goes on, and a later call finds it).
  static engine::Ref<engine::Asset> LoadAsset(const std::string& assetBundleName,
                                              const std::string& assetName, const engine::Type& type);
  static engine::Ref<engine::Asset> LoadAsset(ResType res, const std::string& assetName,
                                              const engine::Type& type);
  // The asset loader, to poll (IsCompleted, then Asset); not to release.
  static std::shared_ptr<ResAssetLoader> LoadAssetAsync(const std::string& assetBundleName,
                                                        const std::string& assetName,
                                                        const engine::Type& type);

  // Back to the state at the start of a run (a new engine, tests): no loaders, no manifest, empty
  // module sets.
  static void Reset();
};

}  // namespace Runtime
