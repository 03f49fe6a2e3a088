#include "engine/lua_bind/lua_convert.h"

namespace engine {

void ThrowLuaExpected(lua_State* L, int index, const char* expected) {
  // A userdata by its type's name (an engine object's class, a value type).
  std::string given = luaL_typename(L, index);
  if (lua_type(L, index) == LUA_TUSERDATA && luaL_getmetafield(L, index, "__name") != LUA_TNIL) {
    if (const char* name = lua_tostring(L, -1)) given = name;
    lua_pop(L, 1);
  }
  throw LuaConvertError(std::string("expected ") + expected + ", got " + given);
}

}  // namespace engine
