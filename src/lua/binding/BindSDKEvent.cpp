// ZanuSDK.ZanuSDKEvent, the registry through which the SDK's results reach the game: the game sets
// a slot's Lua function with its setter (replacing what was there) and reads a slot by its name
// (the function it set, or nil). Results run the functions on the main thread.
#include "engine/lua_bind/lua_class_builder.h"
#include "lua/binding/HostBindings.h"
#include "sdk/ZanuSDKEvent.h"

namespace Runtime {

void BindSDKEvent() {
  using E = ZanuSDK::ZanuSDKEvent;
  engine::LuaClassBuilder<void>("ZanuSDK.ZanuSDKEvent")
      .StaticAccessor("LoginCallback", &E::LoginCallback)
      .StaticAccessor("LogoutCallback", &E::LogoutCallback)
      .StaticAccessor("PayCallback", &E::PayCallback)
      .StaticAccessor("ShareCallback", &E::ShareCallback)
      .StaticAccessor("InviteCallback", &E::InviteCallback)
      .StaticAccessor("ConsumeCallback", &E::ConsumeCallback)
      .StaticAccessor("DeniedCallback", &E::DeniedCallback)
      .StaticAccessor("GranterCallback", &E::GranterCallback)
      .Static("SetAuthLoginCallback", &E::SetAuthLoginCallback)
      .Static("SetAuthLogoutCallback", &E::SetAuthLogoutCallback)
      .Static("SetPayCallback", &E::SetPayCallback)
      .Static("SetShareCallback", &E::SetShareCallback)
      .Static("SetInviteCallback", &E::SetInviteCallback)
      .Static("SetConsumeCallback", &E::SetConsumeCallback)
      .Static("SetDeniedCallback", &E::SetDeniedCallback)
      .Static("SetGrantedCallback", &E::SetGrantedCallback);
}

}  // namespace Runtime
