#pragma once

#include <gtest/gtest.h>

#include <lua.hpp>
#include <string>
#include <vector>

#include "boot/AppConfiguration.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "localization/LocalizationManager.h"
#include "lua/host/LuaEngine.h"
#include "support/engine_fixture.h"

namespace testsupport {

// An engine with an app configuration naming an update server (a closed port until SetUpgradeUrl),
// a Lua environment that records the app events it receives, and a component to run routines on.
class LocalizationTest : public EngineTest {
 protected:
  LocalizationTest() {
    SetUpgradeUrl("http://127.0.0.1:9/cdn");
    Runtime::LuaEngine::InitLuaEnv();
    EXPECT_EQ(luaL_dostring(Runtime::LuaEngine::LuaEnv(), R"(
      received = {}
      function on_handle_internal_event(name, params) received[#received + 1] = name .. "|" .. params end
    )"),
              LUA_OK);
    host_ = engine::GameObject::Create("host")->AddComponent<engine::Component>();
  }

  static void SetUpgradeUrl(const std::string& upgradeUrl) {
    Runtime::AppConfiguration::Instance().LoadFromText(
        R"({"select": 0, "configs": [{"name": "test", "upgrade_url_list": [")" + upgradeUrl + R"("]}]})");
  }

  // What the Lua game received, as "name|params" lines.
  static std::vector<std::string> LuaEvents() {
    lua_State* L = Runtime::LuaEngine::LuaEnv();
    std::vector<std::string> out;
    lua_getglobal(L, "received");
    for (lua_Integer i = 1; i <= static_cast<lua_Integer>(luaL_len(L, -1)); ++i) {
      lua_geti(L, -1, i);
      out.emplace_back(lua_tostring(L, -1));
      lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return out;
  }

  std::string StoredLanguage() {
    return engine().settings().GetString(Runtime::LocalizationManager::KEY_FIRST_LANGUAGE);
  }

  engine::Component* host_ = nullptr;
};

}  // namespace testsupport
