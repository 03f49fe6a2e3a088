/*
 * Turns calls by bundle name or ResType into work for the bundle loader, the asset loader and the
 * loader pool, and keeps no state of its own. The ResType overloads translate the type with
 * GetBundleName and go on by name, except for unloading, which starts from the loaders held in
 * ResourceModule::loaderDic. The unload overloads all end in the one taking a loader, so a call
 * gives back at most one reference.
 */
#include "resources/AssetBundleManager.h"

#include <utility>

#include "resources/ResLoaderPool.h"
#include "resources/ResourceModule.h"

namespace Runtime {

engine::Routine AssetBundleManager::PreloadManifest() { co_await AssetBundleLoader::PreloadManifest(); }

std::shared_ptr<AssetBundleLoader> AssetBundleManager::LoadAssetBundle(const std::string& assetBundleName,
                                                                       ResLoaderDelegate callback,
                                                                       LoaderMode loaderMode) {
  return AssetBundleLoader::Load(assetBundleName, std::move(callback), loaderMode);
}

std::shared_ptr<AssetBundleLoader> AssetBundleManager::DownloadAssetBundle(const std::string& assetBundleName,
                                                                           ResLoaderDelegate callback,
                                                                           LoaderMode loaderMode) {
  // Passes on no sign that a download was asked for, so it behaves exactly as LoadAssetBundle.
  return LoadAssetBundle(assetBundleName, std::move(callback), loaderMode);
}

std::shared_ptr<AssetBundleLoader> AssetBundleManager::LoadAssetBundle(ResType res,
                                                                       ResLoaderDelegate callback,
                                                                       LoaderMode loaderMode) {
  return LoadAssetBundle(GetBundleName(res), std::move(callback), loaderMode);
}

void AssetBundleManager::UnloadAssetBundle(const std::shared_ptr<AssetBundleLoader>& loader) {
  if (loader) loader->Release(false);
}

void AssetBundleManager::UnloadAssetBundle(ResType res) {
  auto& held = ResourceModule::loaderDic;
  auto found = held.find(res);
  if (found == held.end()) return;
  // Taken out of the map before the release, so code that runs during Release no longer finds the
  // entry, and a second call for the same type gives back nothing more.
  auto loader = std::move(found->second);
  held.erase(found);
  UnloadAssetBundle(loader);
}

void AssetBundleManager::UnloadAssetBundle(const std::string& assetBundleName) {
  // Find gives null for a name that is not cached, and a loader already in the unused set is left
  // alone by Release.
  UnloadAssetBundle(ResLoaderPool::Instance().Find<AssetBundleLoader>(assetBundleName));
}

engine::Ref<engine::Asset> AssetBundleManager::LoadAsset(const std::string& assetBundleName,
                                                         const std::string& assetName,
                                                         const engine::Type& type) {
  // The loader's first step runs inside Load, so with a completed bundle the asset is already set
  // when it is read here.
  return ResAssetLoader::Load(assetName, {}, assetBundleName, type, LoaderMode::Sync)->Asset();
}

engine::Ref<engine::Asset> AssetBundleManager::LoadAsset(ResType res, const std::string& assetName,
                                                         const engine::Type& type) {
  return LoadAsset(GetBundleName(res), assetName, type);
}

std::shared_ptr<ResAssetLoader> AssetBundleManager::LoadAssetAsync(const std::string& assetBundleName,
                                                                   const std::string& assetName,
                                                                   const engine::Type& type) {
  return ResAssetLoader::Load(assetName, {}, assetBundleName, type, LoaderMode::Async);
}

void AssetBundleManager::Reset() {
  ResLoaderPool::Instance().Reset();
  AssetBundleLoader::Reset();
  ResourceModule::ResetModuleSets();
}

}  // namespace Runtime
