/*
 * Loads an asset bundle in stages: it reads the file's bytes, makes the bundle from them, then
 * waits for the loaders of its dependencies before handing out the result. Init starts Run, the
 * coroutine that drives the stages; they share loadedAssetBundle_, depLoaders_ and the completion
 * state. Dependencies come from a manifest held in static state, so PreloadManifest has to finish
 * before a bundle can get any. Failures finish with a null result, and disposal releases the
 * dependency loaders and unloads the bundle.
 */
#include "resources/AssetBundleLoader.h"

#include <utility>

#include "download/NetSpeed.h"
#include "engine/log.h"
#include "resources/ChangedAssets.h"
#include "resources/ResBytesLoader.h"
#include "resources/ResLoaderPool.h"
#include "resources/ResourceModule.h"

namespace Runtime {
namespace {

struct ManifestState {
  engine::Ref<engine::AssetBundle> mainAssetBundle;
  engine::Ref<engine::AssetBundleManifest> assetBundleManifest;
};

ManifestState& Manifest() {
  static ManifestState state;
  return state;
}

// The manifest lists bundles by file name, without the directories of a url.
std::string FileName(const std::string& url) {
  // "ui/main.unity3d" gives "main.unity3d"; a name without a separator is returned whole.
  auto slash = url.find_last_of("/\\");
  return slash == std::string::npos ? url : url.substr(slash + 1);
}

std::string DependencyError(const ResLoader& dependency) {
  auto text = "dependency " + dependency.Url() + " failed";
  if (dependency.Error() && !dependency.Error()->empty()) text += ": " + *dependency.Error();
  return text;
}

}  // namespace

std::shared_ptr<AssetBundleLoader> AssetBundleLoader::Load(const std::string& url, ResLoaderDelegate callback,
                                                           LoaderMode loaderMode) {
  ResLoaderDelegate bundleOnly;
  // An empty callback stays empty: wrapped, it would look callable and throw when called.
  if (callback) {
    bundleOnly = [callback = std::move(callback)](bool isSuccess, const ResultObject& result) {
      callback(isSuccess, result.As<engine::AssetBundle>() ? result : ResultObject());
    };
  }
  return ResLoaderPool::Instance().CreateLoader<AssetBundleLoader>(url, std::move(bundleOnly), loaderMode);
}

engine::Ref<engine::AssetBundle> AssetBundleLoader::mainAssetBundle() { return Manifest().mainAssetBundle; }

engine::Ref<engine::AssetBundleManifest> AssetBundleLoader::assetBundleManifest() {
  return Manifest().assetBundleManifest;
}

void AssetBundleLoader::Reset() { Manifest() = ManifestState(); }

engine::Routine AssetBundleLoader::PreloadManifest() {
  // A manifest already loaded makes a repeated call end at once.
  if (assetBundleManifest()) co_return;
  auto loader = Load(ResourceModule::GetPlatformName().value_or("") + BundleExt, {}, LoaderMode::Async);
  // Its reference is kept for the run: the manifest is asked for every later bundle.
  while (!loader->IsCompleted()) co_await engine::NextFrame();
  if (!loader->IsSuccess()) {
    engine::Log::Error("PreloadManifest: cannot load " + loader->Url() + ": " + loader->Error().value_or(""));
    co_return;
  }
  auto bundle = loader->LoadedAssetBundle();
  // A loader kept from before can outlive its bundle (unloaded by the scripts, or by an engine
  // started again in the same process): its success then holds nothing to read.
  if (!bundle) {
    engine::Log::Error("PreloadManifest: " + loader->Url() + " was unloaded");
    co_return;
  }
  Manifest().mainAssetBundle = bundle;
  Manifest().assetBundleManifest =
      bundle->LoadAsset<engine::AssetBundleManifest>(engine::AssetBundleManifest::kAssetName);
  if (!assetBundleManifest())
    engine::Log::Error("PreloadManifest: " + loader->Url() + " holds no " +
                       std::string(engine::AssetBundleManifest::kAssetName));
}

void AssetBundleLoader::Init(const std::string& url, LoaderMode mode) {
  ResLoader::Init(url);
  loaderMode = mode;
  StartRoutine(Run(Self<AssetBundleLoader>()));
}

// Taking `self` by value keeps the loader alive in the coroutine's frame while it waits, whoever
// else lets go of it.
engine::Routine AssetBundleLoader::Run(std::shared_ptr<AssetBundleLoader> self) {
  std::shared_ptr<ResBytesLoader> bytes;
  if (co_await self->LoadBytes(bytes)) {
    co_await self->MakeBundle(*bytes);
    // The manifest's own bundle loads while there is no manifest yet, so it skips this step.
    if (!self->IsCompleted() && assetBundleManifest()) co_await self->LoadDependencies();
    self->Finish();
  }
  // Once the bundle is made its file's bytes are no longer needed: the next collection frees them.
  bytes->Release(false);
}

// Sets `bytes` before the first wait and on failure too, since Run releases it on both paths.
engine::Task<bool> AssetBundleLoader::LoadBytes(std::shared_ptr<ResBytesLoader>& bytes) {
  bool isDownload = ChangedAssets::Contains(Url());
  bytes = ResBytesLoader::Load(Url(), {}, loaderMode, isDownload);
  auto& speed = NetSpeed::Instance();
  while (!bytes->IsCompleted()) {
    if (isDownload) speed.AddDownloadSize(bytes->DownloadedByteDelta());
    co_await engine::NextFrame();
  }
  if (isDownload) speed.AddDownloadSize(bytes->DownloadedByteDelta());  // the last part that arrived
  if (bytes->IsSuccess()) co_return true;
  // Callbacks hear the failure before the text is set; pollers see the text.
  SetSuccess(false);
  OnFinish(nullptr);
  SetError(bytes->Error());
  co_return false;
}

engine::Task<> AssetBundleLoader::MakeBundle(const ResBytesLoader& bytes) {
  if (IsDisposed()) co_return;
  std::string data(bytes.Bytes()->begin(), bytes.Bytes()->end());
  std::string error;
  if (loaderMode == LoaderMode::Async) {
    auto request = engine::AssetBundle::LoadFromMemoryAsync(std::move(data), Url());
    co_await request;
    loadedAssetBundle_ = request.assetBundle();
    error = request.error();
  } else {
    loadedAssetBundle_ = engine::AssetBundle::LoadFromMemory(std::move(data), Url());
  }
  SetSuccess(loadedAssetBundle_ != nullptr);
  // Only the async request supplies an error text; a synchronous failure gets the general one with
  // the url.
  if (!loadedAssetBundle_) Fail(error.empty() ? Url() + " is not a loadable bundle" : error);
}

engine::Task<> AssetBundleLoader::LoadDependencies() {
  if (IsDisposed()) co_return;
  // Each dependency is a full loader of its own from the pool, and the reference taken here is
  // given back in OnDispose.
  for (const auto& name : assetBundleManifest()->GetAllDependencies(FileName(Url())))
    if (auto dependency = Load(name, {}, loaderMode)) depLoaders_.push_back(std::move(dependency));
  // A copy: disposal empties the list while this waits.
  auto dependencies = depLoaders_;
  // The loads were all requested above, so waiting for them in order does not make one start after
  // another.
  for (const auto& dependency : dependencies) {
    while (!dependency->IsCompleted()) co_await engine::NextFrame();
    // Finish sees the disposal and reports the failure.
    if (IsDisposed()) co_return;
    if (!dependency->IsSuccess()) {
      // Unloaded before the callbacks run, so none of them finds a bundle that lacks a dependency.
      UnloadBundle();
      Fail(DependencyError(*dependency));
      co_return;
    }
  }
}

void AssetBundleLoader::Finish() {
  if (IsCompleted()) return;  // failed on the way
  // A disposal during the async making may have come before there was a bundle to unload, so the
  // one made since is unloaded here.
  if (IsDisposed()) {
    UnloadBundle();
    Fail("disposed before it finished loading");
    return;
  }
  OnFinish(ResultObject(engine::Ref<engine::Object>(loadedAssetBundle_)));
}

// Sets the text before OnFinish, so callbacks can already read it, unlike a failure in LoadBytes.
void AssetBundleLoader::Fail(std::string error) {
  SetSuccess(false);
  SetError(std::move(error));
  OnFinish(nullptr);
}

// Clears the reference as well, so a later call, such as the one from OnDispose after a failed
// dependency, does nothing.
void AssetBundleLoader::UnloadBundle() {
  if (auto* bundle = loadedAssetBundle_.get()) bundle->Unload(true);
  loadedAssetBundle_ = nullptr;
}

void AssetBundleLoader::OnDispose() {
  // Empties the member before releasing, so nothing reached through Release finds loaders that are
  // already being let go.
  auto dependencies = std::exchange(depLoaders_, {});
  for (auto& dependency : dependencies) dependency->Release(false);
  UnloadBundle();
  ResLoader::OnDispose();
}

}  // namespace Runtime
