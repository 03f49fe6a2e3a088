// ZanuSDK.ZanuSDKAnalysis, the analytics events for Facebook and AppsFlyer (the IEAdd... routines
// start at once and give an engine.Coroutine), ZanuSDK.ZanuSDKEvntType and the event names
// ZanuSDK.CustomAFEventName.
#include <string>

#include "engine/lua_bind/lua_class_builder.h"
#include "engine/lua_bind/lua_routine.h"
#include "lua/binding/HostBindings.h"
#include "sdk/CustomAFEventName.h"
#include "sdk/ZanuSDKAnalysis.h"

namespace Runtime {

// Exposes the analytics calls, the event type enumeration and the event names to Lua. The calls
// and routines are bound directly from the C++ class, while the names are generated in a loop as
// read-only entries.
void BindSDKAnalysis() {
  using namespace ZanuSDK;
  using A = ZanuSDKAnalysis;
  engine::LuaClassBuilder<void>("ZanuSDK.ZanuSDKAnalysis")
      .Static("AddFacebookCustomEvent", &A::AddFacebookCustomEvent)
      .Static("AddAppsFlyerCustomEvent", &A::AddAppsFlyerCustomEvent)
      .Static("IEAddAppsFlyerCustomEvent", &A::IEAddAppsFlyerCustomEvent)
      .Static("IEAddFacebookCustomEvent", &A::IEAddFacebookCustomEvent);
  engine::LuaClassBuilder<void>("ZanuSDK.ZanuSDKEvntType")
      .Enumerators<ZanuSDKEvntType>({{"ZanuSDKEventTypeFacebook", ZanuSDKEventTypeFacebook},
                                     {"ZanuSDKEventTypeAppsflyer", ZanuSDKEventTypeAppsflyer}});
  using N = CustomAFEventName;
  engine::LuaClassBuilder<void> names("ZanuSDK.CustomAFEventName");
  // Each constant's text serves as both key and value: one holding "abc" would be read as
  // CustomAFEventName.abc and give "abc". Changing a constant's text therefore renames the Lua
  // field too. The lambda copies only the pointer, so the text must outlive the binding.
  for (const char* name : {N::Share, N::Invite, N::Af_Purchase, N::Patch_Check, N::Patch_Start,
                           N::Patch_Finish, N::Hotfix_page, N::Welcome_page})
    names.StaticAccessor(name, [name] { return std::string(name); });
}

}  // namespace Runtime
