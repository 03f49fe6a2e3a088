/*
 * Loads one asset by first getting its bundle. Load makes the loader and Init starts Run, which
 * waits for the bundle, lets LoadFrom fetch the asset, runs the callbacks and then gives back both
 * references.
 */
#include "resources/ResAssetLoader.h"

#include <utility>

#include "engine/asset_bundle.h"
#include "resources/AssetBundleLoader.h"

namespace Runtime {

std::shared_ptr<ResAssetLoader> ResAssetLoader::Load(const std::string& url, ResLoaderDelegate callback,
                                                     const std::string& assetBundleName,
                                                     const engine::Type& type, LoaderMode loaderMode) {
  auto loader = std::make_shared<ResAssetLoader>();
  // Reference and callback come before Init, because the routine may reach its end inside it: its
  // Release must find a count of 1, and a callback added later would never run.
  loader->Retain();
  loader->AddCallback(std::move(callback));
  loader->Init(url, assetBundleName, type, loaderMode);
  return loader;
}

void ResAssetLoader::Init(const std::string& url, const std::string& bundleName, const engine::Type& type,
                          LoaderMode mode) {
  ResLoader::Init(url);
  assetBundleName = bundleName;
  // Only the address is kept, so the type object must outlive the load.
  assetType = &type;
  loaderMode = mode;
  StartRoutine(Run(Self<ResAssetLoader>()));
}

engine::Routine ResAssetLoader::Run(std::shared_ptr<ResAssetLoader> self) {
  auto bundle = AssetBundleLoader::Load(self->assetBundleName, {}, self->loaderMode);
  if (bundle) {
    while (!bundle->IsCompleted()) co_await engine::NextFrame();
    // The bundle is unloaded when its loader is disposed; it may be gone although it succeeded.
    if (auto* loaded = bundle->LoadedAssetBundle().get(); loaded && bundle->IsSuccess())
      co_await self->LoadFrom(*loaded);
  }
  // Reached without a bundle too, so pollers see an end with a null asset. The callbacks run while
  // the bundle's reference is still held.
  self->OnFinish(ResultObject(engine::Ref<engine::Object>(self->asset_)));
  if (bundle) bundle->Release(false);
  self->Release(false);
}

engine::Task<> ResAssetLoader::LoadFrom(engine::AssetBundle& bundle) {
  if (loaderMode == LoaderMode::Sync) {
    asset_ = bundle.LoadAsset(Url(), *assetType);
    SetSuccess(true);
    co_return;
  }
  auto request = bundle.LoadAssetAsync(Url(), *assetType);
  co_await request;
  asset_ = request.asset();
  SetSuccess(request.isDone());
}

}  // namespace Runtime
