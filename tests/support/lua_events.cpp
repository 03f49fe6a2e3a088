#include "support/lua_events.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include "lua/host/LuaEngine.h"

namespace testsupport {

void RecordLuaEvents() {
  Runtime::LuaEngine::InitLuaEnv();
  ASSERT_EQ(luaL_dostring(Runtime::LuaEngine::LuaEnv(), R"(
    received = {}
    function on_handle_internal_event(name, params) received[#received + 1] = name .. "|" .. params end
  )"),
            LUA_OK);
}

std::vector<std::string> LuaEvents() {
  lua_State* L = Runtime::LuaEngine::LuaEnv();
  std::vector<std::string> out;
  if (!L) return out;
  lua_getglobal(L, "received");
  if (lua_istable(L, -1)) {
    for (lua_Integer i = 1; i <= static_cast<lua_Integer>(luaL_len(L, -1)); ++i) {
      lua_geti(L, -1, i);
      out.emplace_back(lua_tostring(L, -1));
      lua_pop(L, 1);
    }
  }
  lua_pop(L, 1);
  return out;
}

}  // namespace testsupport
