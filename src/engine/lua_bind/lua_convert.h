#pragma once

#include <lua.hpp>

#include <concepts>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

class Object;
class Type;

// The Lua side of value conversions, used by ValueConvert<V>::ToLua/FromLua (value_convert.h).
// A value of the wrong kind throws LuaConvertError with a text naming what was expected and what
// was given; the binding adds which argument or property it was, and the boundary (lua_boundary.h)
// turns it into a Lua error.
class LuaConvertError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// "expected number, got string".
[[noreturn]] void ThrowLuaExpected(lua_State* L, int index, const char* expected);

inline bool LuaReadBool(lua_State* L, int index) {
  if (lua_type(L, index) != LUA_TBOOLEAN) ThrowLuaExpected(L, index, "boolean");
  return lua_toboolean(L, index) != 0;
}

template <std::integral I>
I LuaReadInteger(lua_State* L, int index) {
  int isInteger = 0;
  lua_Integer value = lua_tointegerx(L, index, &isInteger);
  if (!isInteger) {
    if (lua_type(L, index) == LUA_TNUMBER) throw LuaConvertError("number has no integer representation");
    ThrowLuaExpected(L, index, "integer");
  }
  if (!std::in_range<I>(value)) throw LuaConvertError("integer " + std::to_string(value) + " out of range");
  return static_cast<I>(value);
}

inline lua_Number LuaReadNumber(lua_State* L, int index) {
  int isNumber = 0;
  lua_Number value = lua_tonumberx(L, index, &isNumber);
  if (!isNumber || lua_type(L, index) != LUA_TNUMBER) ThrowLuaExpected(L, index, "number");
  return value;
}

// A string, or a number in its Lua text form (Lua's own coercion).
inline std::string LuaReadString(lua_State* L, int index) {
  int type = lua_type(L, index);
  if (type != LUA_TSTRING && type != LUA_TNUMBER) ThrowLuaExpected(L, index, "string");
  size_t size = 0;
  const char* text = lua_tolstring(L, index, &size);
  return std::string(text, size);
}

// Engine objects (lua_object.cpp): a weak handle in a userdata; nil for null or a destroyed object.
void LuaPushObject(lua_State* L, Object* object);
// The object at `index` if it is of `type` (any registered type when null); null for nil. Throws
// for another value, a destroyed object or an object of another type.
Object* LuaReadObject(lua_State* L, int index, const Type* type);

}  // namespace engine
