#pragma once

#include <lua.hpp>

#include "engine/lua_ref.h"

namespace engine {

template <class V>
struct ValueConvert;

// Any Lua value held as a handle, for what the host keeps for Lua without reading it (item
// tables, delegate tables): as an argument it takes whatever Lua gives (nil: an empty handle), and
// back to Lua it is the same value.
template <>
struct ValueConvert<LuaRef> {
  static void ToLua(lua_State* L, const LuaRef& value) { value.Push(L); }
  static LuaRef FromLua(lua_State* L, int index) {
    if (lua_isnoneornil(L, index)) return {};
    lua_pushvalue(L, index);
    return LuaRef::Pop(L);
  }
};

}  // namespace engine
