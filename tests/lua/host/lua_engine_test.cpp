#include "lua/host/LuaEngine.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include "engine/log.h"
#include "support/engine_fixture.h"
#include "support/lua_eval.h"

namespace Runtime {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using testsupport::LuaEval;
using testsupport::LuaExec;

int collected = 0;

int CountCollection(lua_State*) {
  ++collected;
  return 0;
}

class LuaEngineTest : public testsupport::EngineTest {
 protected:
  LuaEngineTest() { LuaEngine::InitLuaEnv(); }
  lua_State* L() { return LuaEngine::LuaEnv(); }
};

TEST_F(LuaEngineTest, EngineResetClosesTheEnvironment) {
  collected = 0;
  lua_register(L(), "count_collection", CountCollection);
  LuaExec(L(), "keep = setmetatable({}, {__gc = function() count_collection() end})");

  engine::Engine::Reset(testsupport::TestEngineOptions(dir_.path(), clock_));

  EXPECT_EQ(LuaEngine::LuaEnv(), nullptr);
  EXPECT_EQ(collected, 1) << "the old environment's finalizers ran";
}

TEST_F(LuaEngineTest, EventsReachTheHandlerOfTheEnvironmentOfTheirEngine) {
  LuaExec(L(), "function on_handle_internal_event() end");
  LuaEngine::FireEvent("E_Sys_OpenURL", "first");  // cached in this environment
  engine::Engine::Reset(testsupport::TestEngineOptions(dir_.path(), clock_));
  LuaEngine::FireEvent("E_Sys_OpenURL", "dropped");  // no environment yet
  LuaEngine::InitLuaEnv();
  LuaExec(L(), "got = {} function on_handle_internal_event(name, p) got[#got + 1] = name .. '|' .. p end");
  LuaEngine::FireEvent("E_Sys_OpenURL", "second");
  EXPECT_EQ(LuaEval<std::string>(L(), "return table.concat(got, ',')"), "E_Sys_OpenURL|second");
}

TEST_F(LuaEngineTest, HandlerErrorIsLoggedWithItsTraceback) {
  LuaExec(L(), R"(
    local function refuse(name) error("no handler for " .. name) end
    function on_handle_internal_event(name) refuse(name) end
  )");
  LogCapture log;
  LuaEngine::FireEvent("E_Sys_LowMemoryWarning", "");
  auto errors = log.Texts(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("on_handle_internal_event failed: ", 0), 0u) << errors[0];
  EXPECT_NE(errors[0].find("no handler for E_Sys_LowMemoryWarning\nstack traceback:"), std::string::npos)
      << errors[0];
  EXPECT_NE(errors[0].find("in function 'on_handle_internal_event'"), std::string::npos) << errors[0];
  EXPECT_EQ(lua_gettop(L()), 0);
}

}  // namespace
}  // namespace Runtime
