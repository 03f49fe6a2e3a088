#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/asset.h"
#include "engine/asset_decode.h"
#include "engine/asset_store.h"
#include "engine/async_operation.h"
#include "engine/bundle_content.h"
#include "engine/ref.h"
#include "engine/type_registry.h"

namespace engine {

class AssetBundle;

struct AssetBundleCreateState : AsyncState {
  Ref<AssetBundle> bundle;
};

// A bundle being made from memory (AssetBundle::LoadFromMemoryAsync).
class AssetBundleCreateRequest : public AsyncOperation<AssetBundleCreateState> {
 public:
  // Once done: the bundle, or null when the bytes were not a loadable bundle (see error()).
  Ref<AssetBundle> assetBundle() const { return state_->bundle; }

 private:
  friend class AssetBundle;
  using AsyncOperation::AsyncOperation;
};

struct AssetBundleLoadState : AsyncState {
  Ref<Asset> asset;
};

// An asset being loaded from a bundle (AssetBundle::LoadAssetAsync).
class AssetBundleRequest : public AsyncOperation<AssetBundleLoadState> {
 public:
  // Once done: the asset, or null when the bundle has none of that name and type (error() empty),
  // its entry could not be decoded, or the bundle was unloaded first (error() says which).
  Ref<Asset> asset() const { return state_->asset; }

 private:
  friend class AssetBundle;
  using AsyncOperation::AsyncOperation;
};

// A loaded asset bundle: made from a bundle file's bytes in memory (bundle_content.h: a zip with
// the index that `cardshell bundle pack` writes), it holds every asset's inflated bytes and makes
// assets by name and type on request.
//
// The engine owns a bundle from its creation until Unload (or the engine's end); what is handed out
// is a Ref, absent once it is unloaded. One bundle of a name is loaded at a time: making another
// while one of the same name is loaded fails, as the two would answer for the same assets.
// Asynchronous creation and loads read, inflate and decode on the engine's workers and are done on
// a later frame, on the main thread. Failures are logged as error lines ("LABEL: why") and give
// null. Main thread only.
class AssetBundle final : public Object {
 public:
  // `label` names the bytes in error texts (the bundle's file name, say).
  static Ref<AssetBundle> LoadFromMemory(std::string bytes, std::string_view label = "asset bundle");
  static AssetBundleCreateRequest LoadFromMemoryAsync(std::string bytes, std::string label = "asset bundle");
  // In name order.
  static std::vector<Ref<AssetBundle>> GetAllLoadedAssetBundles();

  // The bundle's own name, from its index; a loaded bundle is known by it, so it does not change.
  const std::string& name() const override { return content_->name(); }
  void setName(std::string) override {}

  // Whether `name` stands for an asset of the bundle (the name rule: BundleContent::Find).
  bool Contains(std::string_view name) const { return !content_->Find(name).empty(); }
  // Every asset's entry path, in path order.
  std::vector<std::string> GetAllAssetNames() const;

  // The asset `name` stands for, of `type`: an entry of a kind that is a `type`, or any entry as a
  // text asset when `type` is TextAsset's. Loading it again gives the same object while it lives.
  // Null when there is none, the bundle is unloaded, or the entry cannot be decoded (logged).
  Ref<Asset> LoadAsset(std::string_view name, const Type& type);
  template <class T>
  Ref<T> LoadAsset(std::string_view name) {
    return Ref<T>(dynamic_cast<T*>(LoadAsset(name, RegisteredType<T>()).get()));
  }
  AssetBundleRequest LoadAssetAsync(std::string_view name, const Type& type);

  // Unloads the bundle: its Ref and every later load read as absent. With `unloadAllLoadedObjects`
  // every asset loaded from it is destroyed too (held Refs read as absent); without, they stay,
  // owned by the engine (AssetStore::UnloadUnusedAssets frees those nothing holds). Scene objects
  // built from its templates are the scene's and stay either way. Again: nothing.
  void Unload(bool unloadAllLoadedObjects);

 private:
  friend class AssetStore;
  using Key = std::pair<std::string, AssetKind>;
  AssetBundle(std::shared_ptr<const BundleContent> content, AssetStore& store)
      : content_(std::move(content)), store_(&store) {}

  template <class T>
  static const Type& RegisteredType() {
    return *TypeRegistry::Instance().Of<T>();
  }
  // The entry `name` stands for that loads as `type`, with the kind it loads as.
  std::optional<std::pair<const BundleContent::Entries::value_type*, AssetKind>> Resolve(
      std::string_view name, const Type& type) const;
  Ref<Asset> Loaded(const Key& key) const;
  // The asset of `key`, made of `data` unless it was loaded meanwhile.
  Ref<Asset> Adopt(const Key& key, AssetData data);
  // Logs why the asset of `path` did not load; the line logged.
  std::string LogFailure(const std::string& path, const std::string& why) const;

  std::shared_ptr<const BundleContent> content_;
  AssetStore* store_;  // the owner, which outlives it
  std::map<Key, std::shared_ptr<Asset>> loaded_;
};

}  // namespace engine
