#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/asset_bundle.h"
#include "engine/asset_bundle_manifest.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "resources/ResLoader.h"

namespace Runtime {

class ResBytesLoader;

// An asset bundle made from a bundle file's bytes, loaded after every bundle it depends on (as
// the bundle manifest lists them), whose loaders it holds. Its result is the bundle.
class AssetBundleLoader : public ResLoader {
 public:
  static inline const std::string BundleExt = ".unity3d";

  // The pool's shared loader for `url`. The callback hears the bundle, or null for a failure.
  static std::shared_ptr<AssetBundleLoader> Load(const std::string& url, ResLoaderDelegate callback = {},
                                                 LoaderMode loaderMode = LoaderMode::Async);
  // Routine: loads the platform's manifest bundle once and keeps it for the run. Bundles loaded
  // before it have no dependency loaders.
  static engine::Routine PreloadManifest();

  static engine::Ref<engine::AssetBundle> mainAssetBundle();
  // Null until the manifest is loaded.
  static engine::Ref<engine::AssetBundleManifest> assetBundleManifest();

  void Init(const std::string& url, LoaderMode mode);
  // The bundle, or null.
  engine::Ref<engine::AssetBundle> LoadedAssetBundle() const { return loadedAssetBundle_; }
  const std::vector<std::shared_ptr<AssetBundleLoader>>& depLoaders() const { return depLoaders_; }

  // Back to the state at the start of a run: no manifest (a new engine, tests).
  static void Reset();

 protected:
  void OnDispose() override;

 private:
  static engine::Routine Run(std::shared_ptr<AssetBundleLoader> self);
  engine::Task<bool> LoadBytes(std::shared_ptr<ResBytesLoader>& bytes);
  engine::Task<> MakeBundle(const ResBytesLoader& bytes);
  engine::Task<> LoadDependencies();
  // The end of a load that did not fail on the way.
  void Finish();
  void Fail(std::string error);
  void UnloadBundle();

  std::vector<std::shared_ptr<AssetBundleLoader>> depLoaders_;
  engine::Ref<engine::AssetBundle> loadedAssetBundle_;
};

}  // namespace Runtime
