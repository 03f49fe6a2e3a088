#include <utility>

#include "engine/routine.h"
#include "resources/AssetBundleManager.h"
#include "resources/ResourceModule.h"

namespace Runtime {

void ResourceModule::PushResModule(FishResModule m) {
  const std::vector<ResType>* list = nullptr;
  switch (m) {
    case FishResModule::CommonModule:
      list = &commonResList;
      break;
    case FishResModule::SceneModule:
      list = &sceneResList;
      break;
    case FishResModule::HallModule:
      list = &hallResList;
      break;
    case FishResModule::LogonModule:
      list = &logonResList;
      break;
  }
  if (list) loadList.insert(loadList.end(), list->begin(), list->end());
}

engine::Routine ResourceModule::LoadModuleRes(LoadModuleResFunc func) {
  // Read afresh each round: a callback may push more types meanwhile.
  for (std::size_t i = 0; i < loadList.size(); ++i) {
    co_await DoLoadAssetBundle(loadList[i], {});
    if (func) func(static_cast<float>(i + 1) / static_cast<float>(loadList.size()));
  }
  loadList.clear();
}

engine::Task<> ResourceModule::DoLoadAssetBundle(ResType res, ResLoaderDelegate loadCB) {
  if (loaderDic.contains(res)) {
    co_await engine::NextFrame();
    co_return;
  }
  auto loader = AssetBundleManager::LoadAssetBundle(res, std::move(loadCB), LoaderMode::Async);
  // A type without a bundle file has no loader to wait for, and nothing to hold.
  if (loader) {
    while (!loader->IsCompleted()) co_await engine::NextFrame();
    loaderDic[res] = loader;  // failed or not: the failure shows on the loader
  }
  co_await engine::NextFrame();
}

void ResourceModule::UnLoadModuleRes() {
  for (auto res : loadList) DoUnloadAssetBundle(res);
  loadList.clear();
  GC(true);
}

bool ResourceModule::DoUnloadAssetBundle(ResType res) {
  auto found = loaderDic.find(res);
  if (found == loaderDic.end()) return false;
  AssetBundleManager::UnloadAssetBundle(found->second);
  if (found->second->IsReadyDispose()) loaderDic.erase(found);
  return false;
}

void ResourceModule::ResetModuleSets() {
  loaderDic.clear();
  loadList.clear();
  for (auto* list : {&sceneResList, &logonResList, &hallResList, &commonResList}) list->clear();
}

}  // namespace Runtime
