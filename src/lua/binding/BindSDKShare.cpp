// ZanuSDK.ZanuSDKShare (FacebookShare, FacebookInvite) with its options
// ZanuSDK.ZanuSDKShareOptions.new(path, url) and ZanuSDK.ZanuSDKInviteOptions.new(title, msg)
// (texts or nil), ZanuSDK.ZanuSDKShareType, and the app links ZanuSDK.ZanuSDKAppLinks with
// ZanuSDK.ZanuSDKLinkType. Share results reach the registry's ShareCallback.
#include <memory>

#include "engine/lua_bind/lua_class_builder.h"
#include "lua/binding/HostBindings.h"
#include "sdk/ZanuSDKAppLinks.h"
#include "sdk/ZanuSDKOptions.h"
#include "sdk/ZanuSDKShare.h"

namespace Runtime {
namespace {

using namespace ZanuSDK;

void BindShareOptions() {
  using S = ZanuSDKShareOptions;
  engine::BindLuaShared<S>("ZanuSDK.ZanuSDKShareOptions");
  engine::LuaClassBuilder<void>("ZanuSDK.ZanuSDKShareOptions")
      .Static("new", [](OptionalText path, OptionalText url) { return std::make_shared<S>(path, url); })
      .Accessor(
          "imagePath", [](const S& o) { return o.imagePath(); }, [](S& o, OptionalText v) { o.imagePath(v); })
      .Accessor(
          "link", [](const S& o) { return o.link(); }, [](S& o, OptionalText v) { o.link(v); })
      .Method("ToJson", &S::ToJson);
  using I = ZanuSDKInviteOptions;
  engine::BindLuaShared<I>("ZanuSDK.ZanuSDKInviteOptions");
  engine::LuaClassBuilder<void>("ZanuSDK.ZanuSDKInviteOptions")
      .Static("new", [](OptionalText title, OptionalText msg) { return std::make_shared<I>(title, msg); })
      .Accessor(
          "Title", [](const I& o) { return o.Title(); }, [](I& o, OptionalText v) { o.Title(v); })
      .Accessor(
          "Message", [](const I& o) { return o.Message(); }, [](I& o, OptionalText v) { o.Message(v); })
      .Method("ToJson", &I::ToJson);
}

}  // namespace

void BindSDKShare() {
  BindShareOptions();
  engine::LuaClassBuilder<void>("ZanuSDK.ZanuSDKShareType")
      .Enumerators<ZanuSDKShareType>(
          {{"ZanuSDKShareUnknown", ZanuSDKShareUnknown}, {"ZanuSDKShareFacebook", ZanuSDKShareFacebook}});
  engine::LuaClassBuilder<void>("ZanuSDK.ZanuSDKShare")
      .Static("FacebookShare", &ZanuSDKShare::FacebookShare)
      .Static("FacebookInvite", &ZanuSDKShare::FacebookInvite);
  engine::LuaClassBuilder<void>("ZanuSDK.ZanuSDKLinkType")
      .Enumerators<ZanuSDKLinkType>(
          {{"ZanuSDKLinkTypeUnknown", ZanuSDKLinkTypeUnknown}, {"ZanuSDKLinkTypeIAP", ZanuSDKLinkTypeIAP}});
  engine::LuaClassBuilder<void>("ZanuSDK.ZanuSDKAppLinks")
      .Static("ResetAppLinkParams", &ZanuSDKAppLinks::ResetAppLinkParams)
      .Static("GetAppLinkParams", &ZanuSDKAppLinks::GetAppLinkParams);
}

}  // namespace Runtime
