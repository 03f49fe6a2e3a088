// Runtime.VersionManager, the local and remote manifests and what their comparison found: the
// versions, the flags, the upgrade pack, the difference list; its routines start at once and give
// an engine.Coroutine (GetDifferenceAssets also reports to its function). The manifests are
// Runtime.VersionInfoObj, the difference Runtime.DiffrenceAssets, and an asset ({name, crc, size})
// a table.
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/lua_bind/lua_class_builder.h"
#include "engine/lua_bind/lua_record.h"
#include "engine/lua_bind/lua_routine.h"
#include "lua/binding/HostBindings.h"
#include "upgrade/VersionManager.h"

namespace engine {

// An asset crosses by value: a script that edits the table it received changes its own copy, and
// the C++ asset stays as it was until the table is passed back.
template <>
struct ValueConvert<Runtime::AssetObj> : LuaRecordConvert<Runtime::AssetObj> {
  static auto Fields() {
    using A = Runtime::AssetObj;
    // These strings are the table keys that scripts use, so renaming a C++ member leaves scripts
    // working while renaming a key does not.
    return std::tuple{LuaField("name", &A::name), LuaField("crc", &A::crc), LuaField("size", &A::size)};
  }
};

}  // namespace engine

namespace Runtime {
namespace {

using Manifest = engine::LuaClassBuilder<void>;

// Binds one string member as a property that can be read and written. The lambdas hold the member
// pointer by value, so they stay usable after this call returns, and the getter returns a copy of
// the text.
void TextMember(Manifest& manifest, const char* name, std::string VersionInfoObj::*member) {
  manifest.Accessor(
      name, [member](const VersionInfoObj& v) { return v.*member; },
      [member](VersionInfoObj& v, const std::string& text) { v.*member = text; });
}

// Scripts share the manifest object itself, but its asset list is copied on each read. Adding an
// entry to the table from info.assets therefore changes nothing in the manifest; the script has to
// assign the whole list back.
void BindManifest() {
  using V = VersionInfoObj;
  engine::BindLuaShared<V>("Runtime.VersionInfoObj");
  Manifest manifest("Runtime.VersionInfoObj");
  manifest.Static("new", [] { return std::make_shared<V>(); })
      .Static("Parse", [](const std::string& text) { return std::make_shared<V>(V::Parse(text)); })
      .Method("ToJson", &V::ToJsonText)
      .Accessor(
          "assets", [](const V& v) { return v.assets; },
          [](V& v, const std::vector<AssetObj>& assets) { v.assets = assets; });
  TextMember(manifest, "appVer", &V::appVer);
  TextMember(manifest, "resVer", &V::resVer);
  TextMember(manifest, "lowestResVer", &V::lowestResVer);
  TextMember(manifest, "sentientResVer", &V::sentientResVer);
}

// Every property here has a getter alone and no constructor is bound, so a script can read a
// difference but neither make nor change one. kb and mb call their methods at each read, and Lua
// uses them without parentheses.
void BindDifference() {
  using D = DiffrenceAssets;
  engine::BindLuaShared<D>("Runtime.DiffrenceAssets");
  engine::LuaClassBuilder<void>("Runtime.DiffrenceAssets")
      .Accessor("assets", [](const D& d) { return d.assets; })
      .Accessor("assetDic", [](const D& d) { return d.assetDic; })
      .Accessor("size", [](const D& d) { return d.size; })
      .Accessor("kb", [](const D& d) { return d.kb(); })
      .Accessor("mb", [](const D& d) { return d.mb(); });
}

}  // namespace

void BindVersionManager() {
  BindManifest();
  BindDifference();
  using M = VersionManager;
  // The manager has static members only. The two manifests need lambdas to choose between the
  // overloaded getter and setter; a StaticAccessor given one function is read-only. Assigning
  // remoteVersionInfoJsonStr stores the text alone: it neither parses it nor touches
  // remoteVersionInfo.
  engine::LuaClassBuilder<void>("Runtime.VersionManager")
      .StaticAccessor(
          "localVersionInfo", [] { return M::localVersionInfo(); },
          [](std::shared_ptr<VersionInfoObj> info) { M::localVersionInfo(std::move(info)); })
      .StaticAccessor(
          "remoteVersionInfo", [] { return M::remoteVersionInfo(); },
          [](std::shared_ptr<VersionInfoObj> info) { M::remoteVersionInfo(std::move(info)); })
      .StaticAccessor("HasNewAppVersion", &M::HasNewAppVersion)
      .StaticAccessor("HasNewResVersion", &M::HasNewResVersion)
      .StaticAccessor("HasError", &M::HasError)
      .StaticAccessor("downloadedJsonPath", &M::downloadedJsonPath)
      .StaticAccessor("NewDiffrenceAssets", &M::NewDiffrenceAssets)
      .StaticAccessor(
          "remoteVersionInfoJsonStr", [] { return M::remoteVersionInfoJsonStr; },
          [](const std::string& json) { M::remoteVersionInfoJsonStr = json; })
      .Static("LoadLocalVersionInfo", &M::LoadLocalVersionInfo)
      .Static("CheckVersion", &M::CheckVersion)
      .Static("IsTooLow", &M::IsTooLow)
      .Static("IsSentientUpgrade", &M::IsSentientUpgrade)
      .Static("GetUpgradePackInfo", &M::GetUpgradePackInfo)
      .Static("SaveNewVersionFile", &M::SaveNewVersionFile)
      .Static("GetDifferenceAssets", &M::GetDifferenceAssets)
      .Static("GetResVersion", &M::GetResVersion)
      .Static("GetAppVersion", &M::GetAppVersion)
      .Static("AssetHasNewVersion", &M::AssetHasNewVersion)
      .Static("SetRemoteVersionInfoJsonStr", &M::SetRemoteVersionInfoJsonStr);
}

}  // namespace Runtime
