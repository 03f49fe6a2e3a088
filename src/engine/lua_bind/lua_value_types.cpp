/*
 * Makes small float structs usable in Lua as userdata that hold a copy of the value. Each type is
 * described by a Shape, from which the templates derive field access, equality, text and, for
 * vectors, arithmetic. A push copies the value into a new userdata and attaches the type's
 * metatable, which is filled once per Lua state; a read checks that metatable and copies the value
 * out. Later changes on one side do not reach the other.
 */
#include "engine/lua_bind/lua_value_types.h"

#include <array>
#include <cstring>
#include <string>

#include "engine/lua_bind/lua_convert.h"
#include "engine/lua_boundary.h"
#include "engine/math.h"
#include "engine/ui/rect.h"

namespace engine {
namespace {

// What the templates need to know of a type. The name is also the metatable's registry key, so it
// has to be unique in the state, and `fields` is in the order __tostring prints.
template <class V>
struct Shape;

template <>
struct Shape<Vector2> {
  static constexpr const char* name = "engine.Vector2";
  static constexpr bool vector = true;
  static constexpr std::array<std::pair<const char*, float Vector2::*>, 2> fields{
      {{"x", &Vector2::x}, {"y", &Vector2::y}}};
};
template <>
struct Shape<Vector3> {
  static constexpr const char* name = "engine.Vector3";
  static constexpr bool vector = true;
  static constexpr std::array<std::pair<const char*, float Vector3::*>, 3> fields{
      {{"x", &Vector3::x}, {"y", &Vector3::y}, {"z", &Vector3::z}}};
};
template <>
struct Shape<Color> {
  static constexpr const char* name = "engine.Color";
  static constexpr bool vector = false;
  static constexpr std::array<std::pair<const char*, float Color::*>, 4> fields{
      {{"r", &Color::r}, {"g", &Color::g}, {"b", &Color::b}, {"a", &Color::a}}};
};
template <>
struct Shape<Rect> {
  static constexpr const char* name = "engine.Rect";
  static constexpr bool vector = false;
  static constexpr std::array<std::pair<const char*, float Rect::*>, 4> fields{
      {{"x", &Rect::x}, {"y", &Rect::y}, {"width", &Rect::width}, {"height", &Rect::height}}};
};

// Compares metatables, not sizes, so a Color gives null where a Rect is wanted.
template <class V>
V* Test(lua_State* L, int index) {
  return static_cast<V*>(luaL_testudata(L, index, Shape<V>::name));
}

template <class V>
V& Check(lua_State* L, int index) {
  if (V* value = Test<V>(L, index)) return *value;
  ThrowLuaExpected(L, index, Shape<V>::name);
}

// Returns a member pointer, so that Index can read through it and NewIndex can write. `v.w` on a
// Vector3 throws "engine.Vector3 has no field 'w'".
template <class V>
float V::*Field(lua_State* L, int index) {
  const char* key = lua_tostring(L, index);
  if (key)
    for (const auto& [name, field] : Shape<V>::fields)
      if (std::strcmp(name, key) == 0) return field;
  throw LuaConvertError(std::string(Shape<V>::name) + " has no field '" + (key ? key : "?") + "'");
}

template <class V>
int Index(lua_State* L) {
  return LuaGuarded(L, [L] {
    lua_pushnumber(L, Check<V>(L, 1).*Field<V>(L, 2));
    return 1;
  });
}

// Writes into the userdata itself, so every Lua variable holding it sees the change. The number is
// narrowed to float.
template <class V>
int NewIndex(lua_State* L) {
  return LuaGuarded(L, [L] {
    Check<V>(L, 1).*Field<V>(L, 2) = static_cast<float>(LuaReadNumber(L, 3));
    return 0;
  });
}

// Lua also calls __eq for two userdata of different types; Test then gives null for one of them
// and the answer is false.
template <class V>
int Equal(lua_State* L) {
  V* a = Test<V>(L, 1);
  V* b = Test<V>(L, 2);
  lua_pushboolean(L, a && b && *a == *b);
  return 1;
}

// "Vector3(1.0, 2.0, 3.0)", numbers as Lua writes them.
template <class V>
int ToString(lua_State* L) {
  return LuaGuarded(L, [L] {
    const V value = Check<V>(L, 1);
    luaL_Buffer text;
    luaL_buffinit(L, &text);
    // Seven is the length of that prefix, so each Shape's name has to start with it.
    luaL_addstring(&text, Shape<V>::name + 7);  // without "engine."
    for (std::size_t i = 0; i < Shape<V>::fields.size(); ++i) {
      luaL_addstring(&text, i ? ", " : "(");
      // luaL_addvalue takes the number from the top of the stack. Nothing else may be left there
      // between the calls, as the buffer may keep a slot of its own below.
      lua_pushnumber(L, value.*Shape<V>::fields[i].second);
      luaL_addvalue(&text);
    }
    luaL_addstring(&text, ")");
    luaL_pushresult(&text);
    return 1;
  });
}

// Both operands have to be V and neither is changed: Vector2(1, 2) + Vector2(3, 4) goes through
// `op` field by field into a new Vector2(4, 6).
template <class V, class Op>
int Combine(lua_State* L, Op op) {
  return LuaGuarded(L, [L, op] {
    V a = Check<V>(L, 1), b = Check<V>(L, 2), out;
    for (const auto& [name, field] : Shape<V>::fields) out.*field = op(a.*field, b.*field);
    LuaPushValueType(L, out);
    return 1;
  });
}

template <class V>
int Scale(lua_State* L) {
  return LuaGuarded(L, [L] {
    // Lua calls __mul when either side has it, so the vector may be on the right. For 2 *
    // Vector2(1, 3) the test on index 1 fails, the vector is read from 2 and the number from 1,
    // giving (2, 6).
    bool leftIsValue = Test<V>(L, 1) != nullptr;
    V value = Check<V>(L, leftIsValue ? 1 : 2);
    float by = static_cast<float>(LuaReadNumber(L, leftIsValue ? 2 : 1));
    for (const auto& [name, field] : Shape<V>::fields) value.*field *= by;
    LuaPushValueType(L, value);
    return 1;
  });
}

template <class V>
void PushMetatable(lua_State* L) {
  // luaL_newmetatable pushes the table whether or not it is new, so the early return still leaves
  // the filled one for the caller.
  if (!luaL_newmetatable(L, Shape<V>::name)) return;
  const luaL_Reg common[] = {{"__index", Index<V>},
                             {"__newindex", NewIndex<V>},
                             {"__eq", Equal<V>},
                             {"__tostring", ToString<V>},
                             {nullptr, nullptr}};
  luaL_setfuncs(L, common, 0);
  // Color and Rect get no arithmetic, so adding two Colors is a Lua error.
  if constexpr (Shape<V>::vector) {
    const luaL_Reg arithmetic[] = {
        {"__add", [](lua_State* L) { return Combine<V>(L, [](float a, float b) { return a + b; }); }},
        {"__sub", [](lua_State* L) { return Combine<V>(L, [](float a, float b) { return a - b; }); }},
        {"__mul", Scale<V>},
        {nullptr, nullptr}};
    luaL_setfuncs(L, arithmetic, 0);
  }
}

}  // namespace

template <class V>
void LuaPushValueType(lua_State* L, const V& value) {
  // Trivially copyable: no finalizer needed.
  new (lua_newuserdatauv(L, sizeof(V), 0)) V(value);
  PushMetatable<V>(L);
  lua_setmetatable(L, -2);
}

template <class V>
V LuaReadValueType(lua_State* L, int index) {
  return Check<V>(L, index);
}

// The template bodies are in this source file, so other translation units can link only to the
// types instantiated here. A new value type needs a Shape and a line below.
#define CARDSHELL_LUA_VALUE_TYPE(V)                        \
  template void LuaPushValueType<V>(lua_State*, const V&); \
  template V LuaReadValueType<V>(lua_State*, int);
CARDSHELL_LUA_VALUE_TYPE(Vector2)
CARDSHELL_LUA_VALUE_TYPE(Vector3)
CARDSHELL_LUA_VALUE_TYPE(Color)
CARDSHELL_LUA_VALUE_TYPE(Rect)
#undef CARDSHELL_LUA_VALUE_TYPE

}  // namespace engine
