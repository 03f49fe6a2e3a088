#include "lua/host/LuaEngine.h"

#include <lua.hpp>

#include "engine/log.h"

extern "C" {
#include <lua-cjson.h>
}

namespace Runtime {
namespace {

struct LuaHost {
  lua_State* env = nullptr;
  int eventHandler = LUA_NOREF;  // cached once Lua defines it
};

LuaHost& Host() {
  static LuaHost host;
  return host;
}

void Preload(lua_State* L, const char* name, lua_CFunction opener) {
  luaL_getsubtable(L, LUA_REGISTRYINDEX, LUA_PRELOAD_TABLE);
  lua_pushcfunction(L, opener);
  lua_setfield(L, -2, name);
  lua_pop(L, 1);
}

}  // namespace

lua_State* LuaEngine::LuaEnv() { return Host().env; }

void LuaEngine::InitLuaEnv() {
  auto& host = Host();
  if (host.env) return;
  host.env = luaL_newstate();
  luaL_openlibs(host.env);
  Preload(host.env, "cjson", luaopen_cjson);
}

engine::Routine LuaEngine::Initilize() {
  InitLuaEnv();
  co_await engine::NextFrame();
}

void LuaEngine::FireEvent(const std::string& eventName, const std::string& extraParams) {
  auto& host = Host();
  lua_State* L = host.env;
  if (!L) return;
  if (host.eventHandler == LUA_NOREF) {
    if (lua_getglobal(L, "on_handle_internal_event") != LUA_TFUNCTION) {
      lua_pop(L, 1);
      return;
    }
    host.eventHandler = luaL_ref(L, LUA_REGISTRYINDEX);
  }
  lua_rawgeti(L, LUA_REGISTRYINDEX, host.eventHandler);
  lua_pushlstring(L, eventName.data(), eventName.size());
  lua_pushlstring(L, extraParams.data(), extraParams.size());
  if (lua_pcall(L, 2, 0, 0) != LUA_OK) {
    engine::Log::Error(std::string("on_handle_internal_event failed: ") + lua_tostring(L, -1));
    lua_pop(L, 1);
  }
}

}  // namespace Runtime
