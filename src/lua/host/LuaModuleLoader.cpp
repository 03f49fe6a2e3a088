#include "lua/host/LuaModuleLoader.h"

#include <lua.hpp>

#include <algorithm>
#include <string>

#include "engine/lua_boundary.h"
#include "lua/host/LuaEngine.h"
#include "lua/host/ScriptReader.h"

namespace Runtime {
namespace {

// A searcher: the module's loader chunk and its script name, or a text saying why not.
int SearchScript(lua_State* L) {
  std::string name = luaL_checkstring(L, 1);
  std::replace(name.begin(), name.end(), '.', '/');
  auto script = ReadScript(ViewOf(LuaEngine::LoadLuaFile(name, false)), UnsignedScriptForm::DecryptOnly);
  if (!script || script->empty()) {
    // Lua's file searchers come next, and they would run files nobody checked.
    if (SignedScriptsRequired())
      return luaL_error(
          L, "no script '%s' in the host's search paths, the only place searched for signed scripts",
          name.c_str());
    lua_pushfstring(L, "no script '%s' in the host's search paths", name.c_str());
    return 1;
  }
  std::string chunkName = "@" + name;
  if (luaL_loadbuffer(L, reinterpret_cast<const char*>(script->data()), script->size(), chunkName.c_str()) !=
      LUA_OK)
    return luaL_error(L, "error loading module '%s' from script '%s':\n\t%s", lua_tostring(L, 1),
                      name.c_str(), lua_tostring(L, -1));
  lua_pushstring(L, name.c_str());
  return 2;
}

}  // namespace

void AddModuleLoader(lua_State* L) {
  lua_getglobal(L, LUA_LOADLIBNAME);
  lua_getfield(L, -1, "searchers");
  // Shift every searcher after the built-in modules' one place up, then put ours second.
  for (auto i = static_cast<lua_Integer>(luaL_len(L, -1)); i >= 2; --i) {
    lua_geti(L, -1, i);
    lua_seti(L, -2, i + 1);
  }
  lua_pushcfunction(L, engine::LuaBinding<SearchScript>);
  lua_seti(L, -2, 2);
  lua_pop(L, 2);
}

}  // namespace Runtime
