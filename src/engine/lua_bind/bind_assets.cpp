// Asset bundles and the assets they hold.
#include <memory>
#include <optional>
#include <string>

#include "engine/asset_bundle.h"
#include "engine/lua_bind/engine_bindings.h"
#include "engine/lua_bind/lua_class_builder.h"
#include "engine/lua_bind/lua_wait.h"
#include "engine/template_asset.h"
#include "engine/text_asset.h"

namespace engine {
namespace {

// A request of asynchronous work: polled (`isDone`, `error`) or yielded by a Lua routine.
template <class Request>
LuaClassBuilder<void> BindRequest(const std::string& fullName) {
  LuaClassBuilder<void> request(BindLuaShared<Request>(fullName).fullName);
  request.Accessor("isDone", [](const Request& r) { return r.isDone(); })
      .Accessor("error", [](const Request& r) { return r.error(); });
  RegisterLuaWaitable<Request>(
      [](const std::shared_ptr<Request>& r) { return WaitUntilHolds([r] { return r->isDone(); }); });
  return request;
}

const Type& TypeOr(const std::optional<LuaTypeArg>& type) {
  return type ? *type->type : *TypeRegistry::Instance().Of<Asset>();
}

}  // namespace

void BindAssets() {
  LuaClassBuilder<AssetBundle>()
      .Static("LoadFromMemory",
              [](const std::string& bytes, std::optional<std::string> label) {
                return AssetBundle::LoadFromMemory(bytes, label.value_or("asset bundle"));
              })
      .Static("LoadFromMemoryAsync",
              [](const std::string& bytes, std::optional<std::string> label) {
                return std::make_shared<AssetBundleCreateRequest>(
                    AssetBundle::LoadFromMemoryAsync(bytes, label.value_or("asset bundle")));
              })
      .Static("GetAllLoadedAssetBundles", [] { return AssetBundle::GetAllLoadedAssetBundles(); })
      .Method("Contains",
              [](const AssetBundle& bundle, const std::string& name) { return bundle.Contains(name); })
      .Method("GetAllAssetNames", &AssetBundle::GetAllAssetNames)
      // Of any asset type unless one is named (`bundle:LoadAsset("main", engine.TextAsset)`).
      .Method("LoadAsset",
              [](AssetBundle& bundle, const std::string& name, std::optional<LuaTypeArg> type) {
                return bundle.LoadAsset(name, TypeOr(type));
              })
      .Method("LoadAssetAsync",
              [](AssetBundle& bundle, const std::string& name, std::optional<LuaTypeArg> type) {
                return std::make_shared<AssetBundleRequest>(bundle.LoadAssetAsync(name, TypeOr(type)));
              })
      .Method("Unload", &AssetBundle::Unload);
  BindRequest<AssetBundleCreateRequest>("engine.AssetBundleCreateRequest")
      .Accessor("assetBundle", [](const AssetBundleCreateRequest& r) { return r.assetBundle(); });
  BindRequest<AssetBundleRequest>("engine.AssetBundleRequest")
      .Accessor("asset", [](const AssetBundleRequest& r) { return r.asset(); });
  // The raw bytes as a Lua string (zeros included); `text` is the table's property.
  LuaClassBuilder<TextAsset>().Accessor("bytes", &TextAsset::bytes);
  LuaClassBuilder<TemplateAsset>().Method(
      "Instantiate", [](const TemplateAsset& asset, std::optional<TransformView> parent) {
        return asset.Instantiate(parent ? parent->object : nullptr);
      });
}

}  // namespace engine
