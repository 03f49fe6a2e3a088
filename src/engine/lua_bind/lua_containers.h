#pragma once

#include <lua.hpp>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/lua_bind/lua_convert.h"
#include "engine/lua_bind/lua_shared.h"
#include "engine/template_context.h"

namespace engine {

template <class V>
struct ValueConvert;

// A list is a Lua sequence (a table 1..n), copied both ways; its elements convert as V does. Where
// the list type is bound as a host class (the card lists), its handles are read as lists too. In a
// template it is an array.
template <class V>
struct ValueConvert<std::vector<V>> {
  static std::vector<V> FromJson(const nlohmann::json& value, const TemplateContext& context) {
    if (!value.is_array()) throw std::invalid_argument("expected an array");
    std::vector<V> values;
    values.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
      try {
        values.push_back(ValueConvert<V>::FromJson(value[i], context));
      } catch (const TemplateError&) {
        throw;
      } catch (const std::exception& e) {
        throw std::invalid_argument("element " + std::to_string(i + 1) + ": " + e.what());
      }
    }
    return values;
  }
  static void ToLua(lua_State* L, const std::vector<V>& values) {
    lua_createtable(L, static_cast<int>(values.size()), 0);
    for (std::size_t i = 0; i < values.size(); ++i) {
      ValueConvert<V>::ToLua(L, values[i]);
      lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
    }
  }
  static std::vector<V> FromLua(lua_State* L, int index) {
    if (auto shared = LuaTestShared(L, index, typeid(std::vector<V>)))
      return *std::static_pointer_cast<std::vector<V>>(shared);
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

// A map is a table of its pairs, copied both ways.
template <class K, class V>
struct ValueConvert<std::map<K, V>> {
  static void ToLua(lua_State* L, const std::map<K, V>& values) {
    lua_createtable(L, 0, static_cast<int>(values.size()));
    for (const auto& [key, value] : values) {
      ValueConvert<K>::ToLua(L, key);
      ValueConvert<V>::ToLua(L, value);
      lua_rawset(L, -3);
    }
  }
  static std::map<K, V> FromLua(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TTABLE) ThrowLuaExpected(L, index, "table");
    index = lua_absindex(L, index);
    std::map<K, V> values;
    luaL_checkstack(L, 3, "map");
    lua_pushnil(L);
    while (lua_next(L, index)) {
      try {
        // The key is read from a copy: lua_next needs it unchanged, and reading may convert it.
        lua_pushvalue(L, -2);
        values.emplace(ValueConvert<K>::FromLua(L, -1), ValueConvert<V>::FromLua(L, -2));
        lua_pop(L, 2);
      } catch (const LuaConvertError&) {
        lua_pop(L, 3);
        throw;
      }
    }
    return values;
  }
};

// Absent is nil (null in a template).
template <class V>
struct ValueConvert<std::optional<V>> {
  static std::optional<V> FromJson(const nlohmann::json& value, const TemplateContext& context) {
    if (value.is_null()) return std::nullopt;
    return ValueConvert<V>::FromJson(value, context);
  }
  static void ToLua(lua_State* L, const std::optional<V>& value) {
    if (value) {
      ValueConvert<V>::ToLua(L, *value);
    } else {
      lua_pushnil(L);
    }
  }
  static std::optional<V> FromLua(lua_State* L, int index) {
    if (lua_isnoneornil(L, index)) return std::nullopt;
    return ValueConvert<V>::FromLua(L, index);
  }
};

}  // namespace engine
