// ZanuSDK.ZanuSDKShare (FacebookShare, FacebookInvite) with its options
// ZanuSDK.ZanuSDKShareOptions.new(path, url) and ZanuSDK.ZanuSDKInviteOptions.new(title, msg)
// (texts or nil), ZanuSDK.ZanuSDKShareType, and the app links ZanuSDK.ZanuSDKAppLinks with
// ZanuSDK.ZanuSDKLinkType. Share results reach the registry's ShareCallback.
#include <memory>

#include "engine/lua_bind/lua_class_builder.h"
#include "lua/binding/HostBindings.h"
#include "lua/binding/SDKOptionText.h"
#include "sdk/ZanuSDKAppLinks.h"
#include "sdk/ZanuSDKOptions.h"
#include "sdk/ZanuSDKShare.h"

namespace Runtime {
namespace {

using namespace ZanuSDK;

// Binds the share and invite options as shared objects that scripts create, fill in and turn into
// JSON, and then the calls and enumerations for sharing and app links. Both options classes follow
// one pattern: register the shared class, add new and ToJson, then add a property for each text.
// BindSDKShare runs this first, ahead of the share calls.
void BindShareOptions() {
  using S = ZanuSDKShareOptions;
  engine::BindLuaShared<S>("ZanuSDK.ZanuSDKShareOptions");
  // The builder is kept in a variable because OptionText adds its properties to it afterwards.
  engine::LuaClassBuilder<void> share("ZanuSDK.ZanuSDKShareOptions");
  // Either text may be nil, but arguments go by position: a share with only a link is new(nil,
  // url).
  share.Static("new", [](OptionalText path, OptionalText url) { return std::make_shared<S>(path, url); })
      .Method("ToJson", &S::ToJson);
  // Lua names are case-sensitive: these two begin in lower case, while the invite's Title and
  // Message are capitalised.
  OptionText<S>(share, "imagePath", &S::imagePath, &S::imagePath);
  OptionText<S>(share, "link", &S::link, &S::link);
  using I = ZanuSDKInviteOptions;
  engine::BindLuaShared<I>("ZanuSDK.ZanuSDKInviteOptions");
  engine::LuaClassBuilder<void> invite("ZanuSDK.ZanuSDKInviteOptions");
  invite.Static("new", [](OptionalText title, OptionalText msg) { return std::make_shared<I>(title, msg); })
      .Method("ToJson", &I::ToJson);
  OptionText<I>(invite, "Title", &I::Title, &I::Title);
  OptionText<I>(invite, "Message", &I::Message, &I::Message);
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
  // App links take no options object, so both calls are bound straight to the static functions.
  engine::LuaClassBuilder<void>("ZanuSDK.ZanuSDKAppLinks")
      .Static("ResetAppLinkParams", &ZanuSDKAppLinks::ResetAppLinkParams)
      .Static("GetAppLinkParams", &ZanuSDKAppLinks::GetAppLinkParams);
}

}  // namespace Runtime
