/*
 * Fills a new Lua state with the standard libraries and puts the native modules in the preload
 * table, where `require` finds their openers. Last it replaces os.exit with a function that quits
 * the app.
 */
#include "lua/host/HostLibraries.h"

#include <lua.hpp>

#include "engine/engine.h"
#include "engine/lua_boundary.h"
#include "lua/host/pb/luaopen_pb.h"

extern "C" {
#include <lua-cjson.h>
}

namespace Runtime {
namespace {

void Preload(lua_State* L, const char* name, lua_CFunction opener) {
  luaL_getsubtable(L, LUA_REGISTRYINDEX, LUA_PRELOAD_TABLE);
  lua_pushcfunction(L, opener);
  lua_setfield(L, -2, name);
  lua_pop(L, 1);
}

int QuitApp(lua_State*) {
  engine::Engine::Get().app().Quit();
  return 0;
}

}  // namespace

void OpenHostLibraries(lua_State* L) {
  luaL_openlibs(L);
  Preload(L, "pb", luaopen_pb);
  Preload(L, "protoc", luaopen_protoc);
  Preload(L, "cjson", luaopen_cjson);
  // luaL_openlibs must have run by now, since it creates the `os` table changed here.
  lua_getglobal(L, LUA_OSLIBNAME);
  lua_pushcfunction(L, engine::LuaBinding<QuitApp>);
  lua_setfield(L, -2, "exit");
  lua_pop(L, 1);
}

}  // namespace Runtime
