#pragma once

#include <lua.hpp>

namespace engine {

struct Vector2;
struct Vector3;
struct Color;
struct Rect;

// Vectors, colours and rectangles in Lua: a full userdata holding a copy of the value, so a value
// read from a property and changed in Lua leaves the property as it was until written back
// (`t.localPosition = v`). Fields by name (x, y, z; r, g, b, a; x, y, width, height), ==,
// tostring, and for vectors + and - between two and * by a number. Made by `engine.Vector3.new(x,
// y, z)` and the like (bind_value_types.cpp). Defined for the four types above.
template <class V>
void LuaPushValueType(lua_State* L, const V& value);
// The value at `index`; throws LuaConvertError when it is not a V.
template <class V>
V LuaReadValueType(lua_State* L, int index);

}  // namespace engine
