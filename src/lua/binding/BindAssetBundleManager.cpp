// Runtime.AssetBundleManager, the facade through which the game loads bundles and assets, and the
// loaders it hands out (Runtime.AssetBundleLoader, Runtime.ResAssetLoader): shared host objects
// that Lua polls (IsCompleted, IsSuccess, Error) or gets a callback from, (isSuccess, result) with
// the result the bundle, the asset, the bytes as a string, or nil.
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "engine/asset.h"
#include "engine/lua_bind/engine_bindings.h"
#include "engine/lua_bind/lua_class_builder.h"
#include "engine/lua_bind/lua_wait.h"
#include "lua/binding/HostBindings.h"
#include "lua/binding/LuaBytes.h"
#include "resources/AssetBundleLoader.h"
#include "resources/AssetBundleManager.h"
#include "resources/ResAssetLoader.h"
#include "resources/ResultObject.h"

namespace engine {

template <>
struct ValueConvert<Runtime::ResultObject> {
  static void ToLua(lua_State* L, const Runtime::ResultObject& result) {
    if (auto bytes = result.bytes()) {
      ValueConvert<Runtime::Bytes>::ToLua(L, *bytes);
    } else {
      LuaPushObject(L, result.As<Object>());
    }
  }
};

}  // namespace engine

namespace Runtime {
namespace {

using engine::LuaTypeArg;

template <class Loader>
void BindLoader(const std::string& fullName) {
  auto& cls = engine::BindLuaShared<Loader>(fullName);
  engine::LuaClassBuilder<void> loader(cls.fullName);
  loader.Accessor("IsCompleted", [](const Loader& l) { return l.IsCompleted(); })
      .Accessor("IsSuccess", [](const Loader& l) { return l.IsSuccess(); })
      .Accessor("Error", [](const Loader& l) { return l.Error(); })
      .Accessor("Url", [](const Loader& l) { return l.Url(); })
      .Accessor("RefCount", [](const Loader& l) { return l.RefCount(); })
      .Method("Release", [](Loader& l, std::optional<bool> force) { l.Release(force.value_or(false)); });
  // A routine yields a loader to wait for its completion.
  engine::RegisterLuaWaitable<Loader>([](const std::shared_ptr<Loader>& l) {
    return engine::WaitUntilHolds([l] { return l->IsCompleted(); });
  });
}

const engine::Type& TypeOr(const std::optional<LuaTypeArg>& type) {
  return type ? *type->type : *engine::TypeRegistry::Instance().Of<engine::Asset>();
}

}  // namespace

void BindAssetBundleManager() {
  BindLoader<AssetBundleLoader>("Runtime.AssetBundleLoader");
  engine::LuaClassBuilder<void>("Runtime.AssetBundleLoader")
      .Accessor("LoadedAssetBundle", [](const AssetBundleLoader& l) { return l.LoadedAssetBundle(); });
  BindLoader<ResAssetLoader>("Runtime.ResAssetLoader");
  engine::LuaClassBuilder<void>("Runtime.ResAssetLoader").Accessor("Asset", [](const ResAssetLoader& l) {
    return l.Asset();
  });

  using M = AssetBundleManager;
  engine::LuaClassBuilder<void>("Runtime.AssetBundleManager")
      .Static("LoadAssetBundle",
              [](const std::string& name, ResLoaderDelegate callback, std::optional<LoaderMode> mode) {
                return M::LoadAssetBundle(name, std::move(callback), mode.value_or(LoaderMode::Async));
              })
      .Static("DownloadAssetBundle",
              [](const std::string& name, ResLoaderDelegate callback, std::optional<LoaderMode> mode) {
                return M::DownloadAssetBundle(name, std::move(callback), mode.value_or(LoaderMode::Async));
              })
      .Static("LoadAssetBundleByType",
              [](ResType res, ResLoaderDelegate callback, std::optional<LoaderMode> mode) {
                return M::LoadAssetBundle(res, std::move(callback), mode.value_or(LoaderMode::Async));
              })
      // A loader, or a bundle's name.
      .StaticBody(
          "UnloadAssetBundle",
          [](lua_State* L) {
            if (lua_type(L, 1) == LUA_TSTRING) {
              M::UnloadAssetBundle(std::string(lua_tostring(L, 1)));
            } else {
              M::UnloadAssetBundle(engine::ValueConvert<std::shared_ptr<AssetBundleLoader>>::FromLua(L, 1));
            }
            return 0;
          })
      .Static("LoadAsset",
              [](const std::string& bundle, const std::string& asset, std::optional<LuaTypeArg> type) {
                return M::LoadAsset(bundle, asset, TypeOr(type));
              })
      .Static("LoadAssetAsync",
              [](const std::string& bundle, const std::string& asset, std::optional<LuaTypeArg> type) {
                return M::LoadAssetAsync(bundle, asset, TypeOr(type));
              });
}

}  // namespace Runtime
