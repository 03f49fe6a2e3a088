#pragma once

#include <any>
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/engine_object.h"
#include "engine/lua_bind/lua_containers.h"  // properties holding lists and optional values
#include "engine/property.h"
#include "engine/type_registry.h"
#include "engine/value_convert.h"

namespace engine {

// Fills the registered type T's property table, in the order its properties are to be read and
// written (a template's fields are applied in this order: limits before the value they clamp).
template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(Type& type) : type_(type) {}

  // A property read through `get` and written through `set`: member functions, data members or
  // callables taking the object. Without `set` it is read-only.
  template <class Get, class Set = std::nullptr_t>
  TypeBuilder& Property(std::string name, Get get, Set set = nullptr) {
    using V = std::remove_cvref_t<std::invoke_result_t<Get, const T&>>;
    engine::Property::Getter getter = [get](const Object& object) -> std::any {
      return V(std::invoke(get, dynamic_cast<const T&>(object)));
    };
    engine::Property::Setter setter;
    engine::Property::JsonReader fromJson;
    if constexpr (!std::is_null_pointer_v<Set>) {
      auto assign = [set](Object& object, V value) {
        Assign(set, dynamic_cast<T&>(object), std::move(value));
      };
      setter = [assign](Object& object, const std::any& value) {
        assign(object, std::any_cast<const V&>(value));
      };
      fromJson = [assign](Object& object, const nlohmann::json& value, const TemplateContext& context) {
        assign(object, ValueConvert<V>::FromJson(value, context));
      };
    }
    type_.properties_.emplace_back(std::move(name), typeid(V), std::move(getter), std::move(setter),
                                   std::move(fromJson), Retarget<V>(), LuaConversion<V>());
    return *this;
  }

  // A public data member, read and written as it is.
  template <class V>
  TypeBuilder& Field(std::string name, V T::*field) {
    return Property(std::move(name), field, field);
  }

  // Replaces the default factory (a default-constructed T, for a type that has one).
  TypeBuilder& Factory(Type::Factory factory) {
    type_.factory_ = std::move(factory);
    return *this;
  }

  const Type& type() const { return type_; }

 private:
  template <class Set, class V>
  static void Assign(const Set& set, T& object, V&& value) {
    if constexpr (std::is_member_object_pointer_v<Set>) {
      std::invoke(set, object) = std::forward<V>(value);
    } else {
      std::invoke(set, object, std::forward<V>(value));
    }
  }

  // How a copy of a value of type V follows its object into a copied tree: a reference does.
  template <class V>
  static engine::Property::Retarget Retarget() {
    if constexpr (kIsRef<V>) {
      return [](const std::any& value, const engine::Property::Counterpart& counterpart) -> std::any {
        const auto& ref = std::any_cast<const V&>(value);
        Object* copy = ref ? counterpart(*ref) : nullptr;
        if (!copy) return value;
        return V(dynamic_cast<typename V::element_type*>(copy));
      };
    } else {
      return nullptr;
    }
  }

  template <class V>
  static engine::Property::LuaConversion LuaConversion() {
    return {[](lua_State* L, const std::any& value) {
              ValueConvert<V>::ToLua(L, std::any_cast<const V&>(value));
            },
            [](lua_State* L, int index) -> std::any { return ValueConvert<V>::FromLua(L, index); }};
  }

  Type& type_;
};

template <class T, class Base>
TypeBuilder<T> TypeRegistry::Register(std::string fullName) {
  static_assert(std::is_base_of_v<Object, T>, "registered types derive from engine::Object");
  const Type* base = nullptr;
  if constexpr (!std::is_void_v<Base>) {
    static_assert(std::is_base_of_v<Base, T>, "a registered type derives from its base");
    base = Of<Base>();
    if (!base) throw std::logic_error("the base of \"" + fullName + "\" is not registered");
  }
  auto& type = Entry(std::move(fullName), typeid(T), base);
  type.cast_ = [](Object* object) -> Object* { return dynamic_cast<T*>(object) ? object : nullptr; };
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
    type.factory_ = [] { return std::static_pointer_cast<Object>(std::make_shared<T>()); };
  return TypeBuilder<T>(type);
}

}  // namespace engine
