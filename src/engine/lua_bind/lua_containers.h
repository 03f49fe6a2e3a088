#pragma once

#include <lua.hpp>

#include <vector>

#include "engine/lua_bind/lua_convert.h"

namespace engine {

template <class V>
struct ValueConvert;

// A list is a Lua sequence (a table 1..n), copied both ways; its elements convert as V does.
template <class V>
struct ValueConvert<std::vector<V>> {
  static void ToLua(lua_State* L, const std::vector<V>& values) {
    lua_createtable(L, static_cast<int>(values.size()), 0);
    for (std::size_t i = 0; i < values.size(); ++i) {
      ValueConvert<V>::ToLua(L, values[i]);
      lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
    }
  }
  static std::vector<V> FromLua(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TTABLE) ThrowLuaExpected(L, index, "table");
    index = lua_absindex(L, index);
    std::vector<V> values;
    auto size = static_cast<lua_Integer>(lua_rawlen(L, index));
    values.reserve(static_cast<std::size_t>(size));
    luaL_checkstack(L, 1, "list");
    for (lua_Integer i = 1; i <= size; ++i) {
      lua_rawgeti(L, index, i);
      try {
        values.push_back(ValueConvert<V>::FromLua(L, -1));
      } catch (const LuaConvertError& e) {
        lua_pop(L, 1);
        throw LuaConvertError("element " + std::to_string(i) + ": " + e.what());
      }
      lua_pop(L, 1);
    }
    return values;
  }
};

}  // namespace engine
