#include "lua/host/LuaEngine.h"

#include <lua.hpp>

#include "boot/BootOutcome.h"
#include "engine/engine.h"
#include "engine/lua_function.h"

extern "C" {
#include <lua-cjson.h>
}

namespace Runtime {
namespace {

using EventHandler = engine::LuaFunction<void(std::string, std::string)>;

// Cached once Lua defines it; empty again once its environment is closed with its engine.
EventHandler& CachedEventHandler() {
  static EventHandler handler;
  return handler;
}

void Preload(lua_State* L, const char* name, lua_CFunction opener) {
  luaL_getsubtable(L, LUA_REGISTRYINDEX, LUA_PRELOAD_TABLE);
  lua_pushcfunction(L, opener);
  lua_setfield(L, -2, name);
  lua_pop(L, 1);
}

}  // namespace

lua_State* LuaEngine::LuaEnv() { return engine::Engine::Get().lua().get(); }

void LuaEngine::InitLuaEnv() {
  auto& state = engine::Engine::Get().lua();
  if (state.get()) return;
  lua_State* L = state.Open();
  luaL_openlibs(L);
  Preload(L, "cjson", luaopen_cjson);
}

engine::Routine LuaEngine::Initilize() {
  InitLuaEnv();
  // The hand-over ends here: what follows belongs to the game.
  ReportBootOutcome({BootOutcome::Kind::EnteredGame, ""});
  co_await engine::NextFrame();
}

void LuaEngine::FireEvent(const std::string& eventName, const std::string& extraParams) {
  lua_State* L = LuaEnv();
  if (!L) return;
  auto& handler = CachedEventHandler();
  if (!handler) {
    if (lua_getglobal(L, "on_handle_internal_event") != LUA_TFUNCTION) {
      lua_pop(L, 1);
      return;
    }
    handler = EventHandler(engine::LuaRef::Pop(L), "on_handle_internal_event");
  }
  handler(eventName, extraParams);
}

}  // namespace Runtime
