// Asset bundles and the assets they hold.
#include <optional>
#include <string>

#include "engine/asset_bundle.h"
#include "engine/lua_bind/engine_bindings.h"
#include "engine/lua_bind/lua_class_builder.h"
#include "engine/template_asset.h"
#include "engine/text_asset.h"

namespace engine {

void BindAssets() {
  LuaClassBuilder<AssetBundle>()
      .Static("LoadFromMemory",
              [](const std::string& bytes, std::optional<std::string> label) {
                return AssetBundle::LoadFromMemory(bytes, label.value_or("asset bundle"));
              })
      .Static("GetAllLoadedAssetBundles", [] { return AssetBundle::GetAllLoadedAssetBundles(); })
      .Method("Contains",
              [](const AssetBundle& bundle, const std::string& name) { return bundle.Contains(name); })
      .Method("GetAllAssetNames", &AssetBundle::GetAllAssetNames)
      // Of any asset type unless one is named (`bundle:LoadAsset("main", engine.TextAsset)`).
      .Method("LoadAsset",
              [](AssetBundle& bundle, const std::string& name, std::optional<LuaTypeArg> type) {
                return bundle.LoadAsset(name, type ? *type->type : *TypeRegistry::Instance().Of<Asset>());
              })
      .Method("Unload", &AssetBundle::Unload);
  // The raw bytes as a Lua string (zeros included); `text` is the table's property.
  LuaClassBuilder<TextAsset>().Accessor("bytes", &TextAsset::bytes);
  LuaClassBuilder<TemplateAsset>().Method(
      "Instantiate", [](const TemplateAsset& asset, std::optional<TransformView> parent) {
        return asset.Instantiate(parent ? parent->object : nullptr);
      });
}

}  // namespace engine
