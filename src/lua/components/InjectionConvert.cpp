/*
 * Builds an Injection from template JSON or from a Lua value, and throws on input it cannot read.
 * For JSON the name is checked first, then the reference and the element type are each resolved by
 * a helper.
 */
#include "lua/components/InjectionConvert.h"

#include <stdexcept>
#include <string>

namespace engine {
namespace {

using Runtime::LuaElementType;

// Accepts only what kLuaElementTypeNames lists: 7 and "Button" both give Button, while 15, 2.0 and
// "button" throw.
LuaElementType ReadElementType(const nlohmann::json& value) {
  if (value.is_number_integer()) {
    auto number = value.get<std::int64_t>();
    for (const auto& [name, type] : Runtime::kLuaElementTypeNames)
      if (static_cast<std::int64_t>(type) == number) return type;
    throw std::invalid_argument("no element type " + std::to_string(number));
  }
  if (!value.is_string()) throw std::invalid_argument("\"type\" must be an element type's name or number");
  auto text = value.get<std::string>();
  for (const auto& [name, type] : Runtime::kLuaElementTypeNames)
    if (text == name) return type;
  throw std::invalid_argument("no element type \"" + text + "\"");
}

// Null gives an empty reference. An object with a "component" key is looked up as a component of
// any type, and everything else as an object.
Object* ReadTarget(const nlohmann::json& value, const TemplateContext& context) {
  if (value.is_null()) return nullptr;
  if (value.is_object() && value.contains("component")) return &context.ComponentOf<Component>(value);
  return &context.Object(value);
}

}  // namespace

Runtime::Injection ValueConvert<Runtime::Injection>::FromJson(const nlohmann::json& value,
                                                              const TemplateContext& context) {
  if (!value.is_object() || !value.contains("name") || !value["name"].is_string())
    throw std::invalid_argument("an injection must be an object with a \"name\"");
  Runtime::Injection injection;
  injection.name = value["name"].get<std::string>();
  // Leaving "value" out has the same result as null: the injection keeps its name and an empty
  // reference.
  if (value.contains("value")) injection.value = ReadTarget(value["value"], context);
  if (value.contains("type")) injection.type = ReadElementType(value["type"]);
  return injection;
}

// The result is a plain struct and cannot stand for "no object", so an empty pointer is reported
// as a wrong argument.
Runtime::Injection ValueConvert<Runtime::Injection>::FromLua(lua_State* L, int index) {
  auto injection = ValueConvert<std::shared_ptr<Runtime::Injection>>::FromLua(L, index);
  if (!injection) ThrowLuaExpected(L, index, "Runtime.Injection");
  return *injection;
}

}  // namespace engine
