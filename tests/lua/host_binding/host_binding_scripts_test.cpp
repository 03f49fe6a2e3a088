// The host's binding, tested from Lua: tests/lua/host_binding/*_test.lua.
#include "boot/AppConfiguration.h"
#include "lua/binding/LuaHostBindings.h"
#include "resources/AssetBundleManager.h"
#include "support/lua_scripts.h"

namespace {

class HostBindingScript : public testsupport::LuaScriptTest {
 protected:
  HostBindingScript() : LuaScriptTest(&Runtime::RegisterLuaHostBindings) {
    Runtime::AssetBundleManager::Reset();
    Runtime::AppConfiguration::Instance().LoadFromText(
        R"({"select": 0, "configs": [{"name": "t", "is_open_upgrade": false}]})");
  }
  ~HostBindingScript() override { Runtime::AssetBundleManager::Reset(); }
};

TEST_P(HostBindingScript, Passes) { RunFile(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Lua, HostBindingScript,
                         ::testing::ValuesIn(testsupport::LuaTestFiles(CARDSHELL_SOURCE_DIR
                                                                       "/tests/lua/host_binding")),
                         testsupport::LuaTestName);

}  // namespace
