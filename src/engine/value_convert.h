#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>

#include "engine/lua_bind/lua_convert.h"
#include "engine/lua_bind/lua_value_types.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/template_context.h"
#include "engine/type_registry.h"
#include "engine/ui/rect.h"

namespace engine {

// How a value of type V is made from what describes it outside C++: one specialisation per value
// type, one static function per source (a template's JSON; Lua's ToLua and FromLua beside it). A property of
// a type's table converts through the specialisation of its value's type, so a new source is a function here
// and one accessor on Property, never a second table per type. A value that does not fit throws; the caller
// says which field it was.
template <class V>
struct ValueConvert;

template <class V>
requires(std::is_arithmetic_v<V> || std::is_same_v<V, std::string>) struct ValueConvert<V> {
  static V FromJson(const nlohmann::json& value, const TemplateContext&) { return value.get<V>(); }
  static void ToLua(lua_State* L, const V& value) {
    if constexpr (std::is_same_v<V, bool>) {
      lua_pushboolean(L, value);
    } else if constexpr (std::is_integral_v<V>) {
      lua_pushinteger(L, static_cast<lua_Integer>(value));
    } else if constexpr (std::is_floating_point_v<V>) {
      lua_pushnumber(L, static_cast<lua_Number>(value));
    } else {
      lua_pushlstring(L, value.data(), value.size());
    }
  }
  static V FromLua(lua_State* L, int index) {
    if constexpr (std::is_same_v<V, bool>) {
      return LuaReadBool(L, index);
    } else if constexpr (std::is_integral_v<V>) {
      return LuaReadInteger<V>(L, index);
    } else if constexpr (std::is_floating_point_v<V>) {
      return static_cast<V>(LuaReadNumber(L, index));
    } else {
      return LuaReadString(L, index);
    }
  }
};

// Enumerations are their integers in Lua (the binding's enumeration tables name them).
template <class E>
requires std::is_enum_v<E>
struct ValueConvert<E> {
  // Templates give them as integers too; the setter refuses values the enumeration does not name.
  static E FromJson(const nlohmann::json& value, const TemplateContext&) {
    return static_cast<E>(value.get<std::underlying_type_t<E>>());
  }
  static void ToLua(lua_State* L, E value) { lua_pushinteger(L, static_cast<lua_Integer>(value)); }
  static E FromLua(lua_State* L, int index) {
    return static_cast<E>(LuaReadInteger<std::underlying_type_t<E>>(L, index));
  }
};

// Value types copy: Lua gets a userdata of its own (lua_value_types.h).
template <class V>
struct LuaValueTypeConvert {
  static void ToLua(lua_State* L, const V& value) { LuaPushValueType(L, value); }
  static V FromLua(lua_State* L, int index) { return LuaReadValueType<V>(L, index); }
};

// [x, y], [x, y, z] and [r, g, b, a] arrays.
Vector2 ReadVector2(const nlohmann::json& value);
Vector3 ReadVector3(const nlohmann::json& value);
Color ReadColor(const nlohmann::json& value);

template <>
struct ValueConvert<Vector2> : LuaValueTypeConvert<Vector2> {
  static Vector2 FromJson(const nlohmann::json& value, const TemplateContext&) { return ReadVector2(value); }
};

template <>
struct ValueConvert<Vector3> : LuaValueTypeConvert<Vector3> {
  static Vector3 FromJson(const nlohmann::json& value, const TemplateContext&) { return ReadVector3(value); }
};

template <>
struct ValueConvert<Color> : LuaValueTypeConvert<Color> {
  static Color FromJson(const nlohmann::json& value, const TemplateContext&) { return ReadColor(value); }
};

// Rectangles only come from Lua.
template <>
struct ValueConvert<Rect> : LuaValueTypeConvert<Rect> {};

// A reference to another object of the template: {"ref": "Panel/Title"}, for a component with
// an optional "component": "Image".
template <class T>
struct ValueConvert<Ref<T>> {
  static Ref<T> FromJson(const nlohmann::json& value, const TemplateContext& context) {
    if constexpr (std::is_same_v<T, GameObject>) {
      return &context.Object(value);
    } else if constexpr (std::is_base_of_v<Component, T>) {
      return &context.ComponentOf<T>(value);
    } else {
      // Assets (a cell's script) are set in code; a template names objects of its own tree only.
      context.Fail("a template cannot refer to an asset");
    }
  }
  static void ToLua(lua_State* L, const Ref<T>& value) { LuaPushObject(L, value.get()); }
  static Ref<T> FromLua(lua_State* L, int index) { return ValueConvert<T*>::FromLua(L, index); }
};

// An engine object as a plain pointer, for the binding's arguments and results.
template <class T>
requires std::is_base_of_v<Object, T>
struct ValueConvert<T*> {
  static void ToLua(lua_State* L, T* value) { LuaPushObject(L, value); }
  static T* FromLua(lua_State* L, int index) {
    static const Type* type = TypeRegistry::Instance().Of<T>();
    Object* object = LuaReadObject(L, index, type);
    // Checked against T's registered type already (Object is a non-virtual base of every type).
    if (type) return static_cast<T*>(object);
    T* typed = dynamic_cast<T*>(object);
    if (object && !typed) throw LuaConvertError("the object is not of the expected type");
    return typed;
  }
};

}  // namespace engine
