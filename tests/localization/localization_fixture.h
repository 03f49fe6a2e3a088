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
#include "support/lua_events.h"

namespace testsupport {

// An engine with an app configuration naming an update server (a closed port until SetUpgradeUrl),
// a Lua environment that records the app events it receives, and a component to run routines on.
class LocalizationTest : public EngineTest {
 protected:
  LocalizationTest() {
    SetUpgradeUrl("http://127.0.0.1:9/cdn");
    RecordLuaEvents();
    host_ = engine::GameObject::Create("host")->AddComponent<engine::Component>();
  }

  static void SetUpgradeUrl(const std::string& upgradeUrl) {
    Runtime::AppConfiguration::Instance().LoadFromText(
        R"({"select": 0, "configs": [{"name": "test", "upgrade_url_list": [")" + upgradeUrl + R"("]}]})");
  }

  static std::vector<std::string> LuaEvents() { return testsupport::LuaEvents(); }

  std::string StoredLanguage() {
    return engine().settings().GetString(Runtime::LocalizationManager::KEY_FIRST_LANGUAGE);
  }

  engine::Component* host_ = nullptr;
};

}  // namespace testsupport
