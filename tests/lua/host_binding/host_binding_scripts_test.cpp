// The SDK's binding, tested from Lua against the desktop host layer that the test drives
// (HostControl): tests/lua/host_binding/sdk/*_test.lua. The other Lua tests run through
// `cardshell lua`.
#include "boot/AppConfiguration.h"
#include "host_control.h"
#include "lua/binding/LuaHostBindings.h"
#include "resources/AssetBundleManager.h"
#include "sdk/ZanuSDKAuth_App.h"
#include "sdk/ZanuSDKEvent.h"
#include "support/lua_scripts.h"
#include "upgrade/VersionManager.h"

namespace {

void RegisterBindings() {
  Runtime::RegisterLuaHostBindings();
  hostbindingtest::RegisterHostControl();
}

class HostBindingScript : public testsupport::LuaScriptTest {
 protected:
  HostBindingScript() : LuaScriptTest(&RegisterBindings) {
    Runtime::AssetBundleManager::Reset();
    Runtime::VersionManager::Reset();
    Runtime::AppConfiguration::Instance().LoadFromText(
        R"({"select": 0, "configs": [{"name": "t", "is_open_upgrade": false}]})");
  }
  ~HostBindingScript() override {
    Runtime::AssetBundleManager::Reset();
    Runtime::VersionManager::Reset();
  }
};

// The host layer back at its default answers; the registry's slots and the pending app sign-in,
// which outlive the case's Lua state, empty again afterwards.
class SdkBindingScript : public HostBindingScript {
 protected:
  SdkBindingScript() { sdktest::Host().CallStatic("reset"); }
  ~SdkBindingScript() override {
    using E = ZanuSDK::ZanuSDKEvent;
    E::SetAuthLoginCallback({});
    E::SetAuthLogoutCallback({});
    E::SetPayCallback({});
    E::SetShareCallback({});
    E::SetInviteCallback({});
    E::SetConsumeCallback({});
    E::SetDeniedCallback({});
    E::SetGrantedCallback({});
    ZanuSDK::ZanuSDKAuth_App::s_LoginCompletedCallback = nullptr;
  }
};

TEST_P(SdkBindingScript, Passes) { RunFile(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Lua, SdkBindingScript,
                         ::testing::ValuesIn(testsupport::LuaTestFiles(CARDSHELL_SOURCE_DIR
                                                                       "/tests/lua/host_binding/sdk")),
                         testsupport::LuaTestName);

}  // namespace
