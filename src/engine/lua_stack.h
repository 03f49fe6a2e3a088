#pragma once

#include <lua.hpp>

#include <concepts>
#include <optional>
#include <string>
#include <string_view>

#include "engine/lua_ref.h"

namespace engine {

// C++ values onto Lua's stack and back, for the typed handles.

inline void LuaPush(lua_State* L, bool value) { lua_pushboolean(L, value); }
inline void LuaPush(lua_State* L, std::integral auto value) {
  lua_pushinteger(L, static_cast<lua_Integer>(value));
}
inline void LuaPush(lua_State* L, std::floating_point auto value) {
  lua_pushnumber(L, static_cast<lua_Number>(value));
}
inline void LuaPush(lua_State* L, std::string_view value) { lua_pushlstring(L, value.data(), value.size()); }
inline void LuaPush(lua_State* L, const std::string& value) { LuaPush(L, std::string_view(value)); }
inline void LuaPush(lua_State* L, const char* value) { LuaPush(L, std::string_view(value)); }
inline void LuaPush(lua_State* L, const LuaRef& value) { value.Push(L); }

// The value at `index` as T; nothing when it is not one (a number does not read as a string).
template <class T>
std::optional<T> LuaTo(lua_State* L, int index) {
  if constexpr (std::same_as<T, bool>) {
    return lua_toboolean(L, index) != 0;
  } else if constexpr (std::integral<T>) {
    int isInteger = 0;
    lua_Integer value = lua_tointegerx(L, index, &isInteger);
    if (!isInteger) return std::nullopt;
    return static_cast<T>(value);
  } else if constexpr (std::floating_point<T>) {
    int isNumber = 0;
    lua_Number value = lua_tonumberx(L, index, &isNumber);
    if (!isNumber) return std::nullopt;
    return static_cast<T>(value);
  } else if constexpr (std::same_as<T, std::string>) {
    if (lua_type(L, index) != LUA_TSTRING) return std::nullopt;
    size_t size = 0;
    const char* text = lua_tolstring(L, index, &size);
    return std::string(text, size);
  } else {
    static_assert(std::same_as<T, LuaRef>, "no conversion from Lua for this type");
    lua_pushvalue(L, index);
    return LuaRef::Pop(L);
  }
}

}  // namespace engine
