#pragma once

#include <string>

#include "engine/lua_bind/lua_class_builder.h"
#include "sdk/host_fixture.h"

namespace hostbindingtest {

// The desktop host layer's controls for the SDK's Lua tests: the global class `HostControl`, whose
// functions call the Java class's of the same name (HostControl.setSignInResult(0, "token"),
// HostControl.reportSignIn(module, code, data), HostControl.pressDialogOK(), ...), with calls()
// and callsOn(owner) as lists of "Owner.method(args)". awaitIdle() returns once the host's callback
// thread has delivered everything triggered so far; the listeners' work then waits for the next
// frame (testing.Frame()).
template <class R, class... A>
void Control(engine::LuaClassBuilder<void>& cls, const char* method) {
  cls.Static(method, [method](A... args) { return sdktest::Host().CallStatic<R>(method, args...); });
}

inline void RegisterHostControl() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  using Text = std::string;
  engine::LuaClassBuilder<void> cls("HostControl");
  cls.Static("calls", &sdktest::HostCalls).Static("callsOn", &sdktest::HostCallsOn);
  for (const char* method : {"clearCalls", "awaitIdle"}) Control<void>(cls, method);
  for (const char* method :
       {"setLanguage", "setCountry", "setDeviceIdentifier", "setNotchHeight", "setAppLink"})
    Control<void, Text>(cls, method);
  Control<void, bool>(cls, "setHasPreLogin");
  for (const char* method : {"setSignInResult", "setPurchaseResult", "setConsumeResult"})
    Control<void, int, Text>(cls, method);
  Control<int>(cls, "openDialogCount");
  for (const char* method : {"pressDialogOK", "pressDialogCancel"}) Control<bool>(cls, method);
  Control<bool, Text, int, int>(cls, "deliverImage");
  for (const char* method : {"grantPermission", "denyPermission", "reportSignOut"})
    Control<bool, Text>(cls, method);
  Control<bool, Text, int, Text>(cls, "reportSignIn");
  for (const char* method : {"reportPurchase", "reportShare"}) Control<bool, int, Text>(cls, method);
}

}  // namespace hostbindingtest
