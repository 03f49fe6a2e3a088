#include "engine/asset_bundle.h"

#include <exception>

#include "engine/engine.h"
#include "engine/escaped_text.h"
#include "engine/log.h"

namespace engine {
namespace {

constexpr std::size_t kQuoteLimit = 200;

}  // namespace

Ref<AssetBundle> AssetBundle::LoadFromMemory(std::string bytes, std::string_view label) {
  try {
    auto content = std::make_shared<const BundleContent>(BundleContent::Read(std::move(bytes), label));
    return Engine::Get().assets().Add(std::move(content), label);
  } catch (const std::exception& e) {
    Log::Error(e.what());
    return nullptr;
  }
}

AssetBundleCreateRequest AssetBundle::LoadFromMemoryAsync(std::string bytes, std::string label) {
  auto state = std::make_shared<AssetBundleCreateState>();
  std::weak_ptr<AssetBundleCreateState> request = state;
  Engine::Get().workers().Run([bytes = std::move(bytes), label, request]() mutable -> Workers::Completion {
    std::shared_ptr<const BundleContent> content;
    std::string error;
    try {
      content = std::make_shared<const BundleContent>(BundleContent::Read(std::move(bytes), label));
    } catch (const std::exception& e) {
      error = e.what();
    }
    return [content, error, label, request]() mutable {
      if (content) {
        try {
          auto bundle = Engine::Get().assets().Add(std::move(content), label);
          // Nobody waits for it: it is not kept, so its name stays free.
          if (auto state = request.lock())
            state->bundle = bundle;
          else
            bundle->Unload(true);
        } catch (const std::exception& e) {
          error = e.what();
        }
      }
      if (!error.empty()) Log::Error(error);
      if (auto state = request.lock()) {
        state->error = error;
        state->done = true;
      }
    };
  });
  return AssetBundleCreateRequest(std::move(state));
}

std::vector<Ref<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles() {
  return Engine::Get().assets().bundles();
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
  std::vector<std::string> names;
  for (const auto& [path, entry] : content_->entries()) names.push_back(path);
  return names;
}

std::optional<std::pair<const BundleContent::Entries::value_type*, AssetKind>> AssetBundle::Resolve(
    std::string_view name, const Type& type) const {
  for (const auto* item : content_->Find(name))
    if (auto kind = LoadedKind(item->second.kind, type)) return std::make_pair(item, *kind);
  return std::nullopt;
}

Ref<Asset> AssetBundle::Loaded(const Key& key) const {
  auto it = loaded_.find(key);
  return it == loaded_.end() ? nullptr : it->second.get();
}

Ref<Asset> AssetBundle::Adopt(const Key& key, AssetData data) {
  auto& slot = loaded_[key];
  if (!slot) slot = MakeAsset(key.first, std::move(data));
  return slot.get();
}

std::string AssetBundle::LogFailure(const std::string& path, const std::string& why) const {
  auto line = name() + ": asset " + QuotedExcerpt(path, kQuoteLimit) + ": " + why;
  Log::Error(line);
  return line;
}

Ref<Asset> AssetBundle::LoadAsset(std::string_view name, const Type& type) {
  if (!alive()) return nullptr;
  auto found = Resolve(name, type);
  if (!found) return nullptr;
  const auto& [item, kind] = *found;
  Key key{item->first, kind};
  if (auto asset = Loaded(key)) return asset;
  try {
    return Adopt(key, DecodeAsset(kind, item->second.bytes));
  } catch (const std::exception& e) {
    LogFailure(item->first, e.what());
    return nullptr;
  }
}

AssetBundleRequest AssetBundle::LoadAssetAsync(std::string_view name, const Type& type) {
  auto state = std::make_shared<AssetBundleLoadState>();
  std::weak_ptr<AssetBundleLoadState> request = state;
  auto found = alive() ? Resolve(name, type) : std::nullopt;
  Ref<Asset> loaded = found ? Loaded({found->first->first, found->second}) : nullptr;
  if (!found || loaded) {
    // Nothing to read, but done on a later frame all the same, as every asynchronous load is.
    Engine::Get().workers().Run([loaded, request]() -> Workers::Completion {
      return [loaded, request] {
        if (auto state = request.lock()) {
          state->asset = loaded;
          state->done = true;
        }
      };
    });
    return AssetBundleRequest(std::move(state));
  }
  Key key{found->first->first, found->second};
  Ref<AssetBundle> self(this);
  Engine::Get().workers().Run([bytes = found->first->second.bytes, key, self,
                               request]() -> Workers::Completion {
    std::optional<AssetData> data;
    std::string error;
    try {
      data = DecodeAsset(key.second, bytes);
    } catch (const std::exception& e) {
      error = e.what();
    }
    return [data = std::move(data), error, key, self, request]() mutable {
      auto state = request.lock();
      if (!error.empty()) {
        if (self) error = self->LogFailure(key.first, error);
      } else if (!self) {
        error =
            "the bundle was unloaded before the asset " + QuotedExcerpt(key.first, kQuoteLimit) + " loaded";
      } else if (state) {
        state->asset = self->Adopt(key, std::move(*data));
      }
      if (state) {
        state->error = error;
        state->done = true;
      }
    };
  });
  return AssetBundleRequest(std::move(state));
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
  if (!alive()) return;
  auto self = SharedFrom(*this);  // the store lets go of it below
  auto& store = *store_;
  for (auto& [key, asset] : loaded_) {
    if (unloadAllLoadedObjects)
      asset->DestroyAsset();
    else
      store.Keep(std::move(asset));
  }
  loaded_.clear();
  MarkDestroyed();
  store.Remove(*this);
}

}  // namespace engine
