#pragma once

#include <lua.hpp>

#include <string>
#include <tuple>
#include <type_traits>

#include "engine/lua_bind/lua_convert.h"

namespace engine {

template <class V>
struct ValueConvert;

// A plain value record as a Lua table of its fields, copied both ways: a table missing a field (or
// holding nil there) leaves it at the record's default; a field of the wrong kind is the error
// "field 'email': expected string, got number". A record's conversion names its fields:
//
//   template <> struct ValueConvert<UserInfo> : LuaRecordConvert<UserInfo> {
//     static auto Fields() { return std::tuple{LuaField("userId", &UserInfo::userId), ...}; }
//   };
template <class T, class M>
struct LuaFieldOf {
  const char* name;
  M T::*member;
};
template <class T, class M>
LuaFieldOf<T, M> LuaField(const char* name, M T::*member) {
  return {name, member};
}

template <class T>
struct LuaRecordConvert {
  static void ToLua(lua_State* L, const T& record) {
    auto fields = ValueConvert<T>::Fields();
    luaL_checkstack(L, 2, "record");
    lua_createtable(L, 0, static_cast<int>(std::tuple_size_v<decltype(fields)>));
    std::apply([&](const auto&... field) { (Set(L, record, field), ...); }, fields);
  }
  static T FromLua(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TTABLE) ThrowLuaExpected(L, index, "table");
    index = lua_absindex(L, index);
    T record{};
    std::apply([&](const auto&... field) { (Get(L, index, record, field), ...); }, ValueConvert<T>::Fields());
    return record;
  }

 private:
  template <class M>
  static void Set(lua_State* L, const T& record, const LuaFieldOf<T, M>& field) {
    ValueConvert<M>::ToLua(L, record.*field.member);
    lua_setfield(L, -2, field.name);
  }
  template <class M>
  static void Get(lua_State* L, int index, T& record, const LuaFieldOf<T, M>& field) {
    luaL_checkstack(L, 1, "record");
    if (lua_getfield(L, index, field.name) != LUA_TNIL) {
      try {
        record.*field.member = ValueConvert<M>::FromLua(L, -1);
      } catch (const LuaConvertError& e) {
        lua_pop(L, 1);
        throw LuaConvertError(std::string("field '") + field.name + "': " + e.what());
      }
    }
    lua_pop(L, 1);
  }
};

}  // namespace engine
