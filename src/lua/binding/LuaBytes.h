#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <optional>

#include "engine/lua_bind/lua_convert.h"
#include "engine/value_convert.h"
#include "lua/host/ScriptBytes.h"

// Byte arrays are Lua strings (zeros included), both ways.
namespace engine {

template <>
struct ValueConvert<std::vector<std::uint8_t>> {
  static void ToLua(lua_State* L, const std::vector<std::uint8_t>& bytes) {
    lua_pushlstring(L, reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  static std::vector<std::uint8_t> FromLua(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TSTRING) ThrowLuaExpected(L, index, "string");
    size_t size = 0;
    const auto* data = reinterpret_cast<const std::uint8_t*>(lua_tolstring(L, index, &size));
    return {data, data + size};
  }
};

}  // namespace engine

namespace Runtime {

// A Lua string (or nil) as the protected-data readers take it.
inline std::optional<ByteView> OptionalView(const std::optional<std::string>& data) {
  if (!data) return std::nullopt;
  return ViewOf(*data);
}

}  // namespace Runtime
