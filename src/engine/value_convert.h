#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/template_context.h"

namespace engine {

// How a value of type V is made from what describes it outside C++: one specialisation per value
// type, one static function per source (a template's JSON; the Lua binding adds its own beside
// it). A property of a type's table converts through the specialisation of its value's type, so
// a new source is a function here and one accessor on Property, never a second table per type.
// A value that does not fit throws; the caller says which field it was.
template <class V>
struct ValueConvert;

template <class V>
requires(std::is_arithmetic_v<V> || std::is_same_v<V, std::string>) struct ValueConvert<V> {
  static V FromJson(const nlohmann::json& value, const TemplateContext&) { return value.get<V>(); }
};

// [x, y], [x, y, z] and [r, g, b, a] arrays.
Vector2 ReadVector2(const nlohmann::json& value);
Vector3 ReadVector3(const nlohmann::json& value);
Color ReadColor(const nlohmann::json& value);

template <>
struct ValueConvert<Vector2> {
  static Vector2 FromJson(const nlohmann::json& value, const TemplateContext&) { return ReadVector2(value); }
};

template <>
struct ValueConvert<Vector3> {
  static Vector3 FromJson(const nlohmann::json& value, const TemplateContext&) { return ReadVector3(value); }
};

template <>
struct ValueConvert<Color> {
  static Color FromJson(const nlohmann::json& value, const TemplateContext&) { return ReadColor(value); }
};

// A reference to another object of the template: {"ref": "Panel/Title"}, for a component with
// an optional "component": "Image".
template <class T>
struct ValueConvert<Ref<T>> {
  static Ref<T> FromJson(const nlohmann::json& value, const TemplateContext& context) {
    if constexpr (std::is_same_v<T, GameObject>) {
      return &context.Object(value);
    } else {
      return &context.ComponentOf<T>(value);
    }
  }
};

}  // namespace engine
