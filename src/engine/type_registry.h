#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/property.h"

namespace engine {

class Object;
template <class T>
class TypeBuilder;

// One type as templates and scripts see it: its full name (namespaces and name, dot separated:
// "Runtime.UpdateTip", "engine.Image"), its base, how to make one, how to test an object for it,
// and its table of properties, the one table every reader and writer of its fields goes through.
class Type {
 public:
  using Factory = std::function<std::shared_ptr<Object>()>;

  const std::string& fullName() const { return fullName_; }
  // The full name's last part ("UpdateTip").
  std::string_view name() const;
  const Type* base() const { return base_; }
  bool IsA(const Type& other) const;
  // The object itself when it is of this type (or of one derived from it), else null.
  Object* Cast(Object* object) const { return object ? cast_(object) : nullptr; }
  const Object* Cast(const Object* object) const { return Cast(const_cast<Object*>(object)); }

  // A new object of the type, owned by the caller; none for a type that makes none (an abstract
  // one, or a scene object, which only GameObject::Create makes).
  bool CanCreate() const { return static_cast<bool>(factory_); }
  std::shared_ptr<Object> Create() const { return factory_ ? factory_() : nullptr; }

  // The type's own properties, in the order they were registered.
  const std::vector<Property>& properties() const { return properties_; }
  // By name: the type's own, then its base's.
  const Property* FindProperty(std::string_view name) const;
  // Every property of the type, its base's first.
  void ForEachProperty(const std::function<void(const Property&)>& visit) const;

 private:
  friend class TypeRegistry;
  template <class T>
  friend class TypeBuilder;
  Type(std::string fullName, const std::type_info& cpp) : fullName_(std::move(fullName)), cpp_(&cpp) {}

  std::string fullName_;
  const std::type_info* cpp_;
  const Type* base_ = nullptr;
  Object* (*cast_)(Object*) = nullptr;
  Factory factory_;
  std::vector<Property> properties_;
};

// Every registered type, by name and by C++ type. The engine's own types are registered when the
// registry is first used; the app registers its types before templates name them. Main thread.
class TypeRegistry {
 public:
  static TypeRegistry& Instance();

  // Registers T under its full name, below Base (registered before; void for the root). Again for
  // the same T it gives the type a new property table. Defined in type_builder.h.
  template <class T, class Base>
  TypeBuilder<T> Register(std::string fullName);

  // By full name, or by the last part of one when a single type has that last part.
  const Type* Find(std::string_view name) const;
  const Type* Of(const std::type_info& cpp) const;
  template <class T>
  const Type* Of() const {
    return Of(typeid(T));
  }
  // The most derived registered type that the object is of.
  const Type* TypeOf(const Object& object) const;
  // Every registered type, by full name.
  template <class Visit>
  void ForEach(Visit&& visit) const {
    for (const auto& [name, type] : byFullName_) visit(*type);
  }

 private:
  TypeRegistry();
  // The type registered for `cpp` under `fullName`, made when new, its table emptied when not.
  Type& Entry(std::string fullName, const std::type_info& cpp, const Type* base);

  std::map<std::string, std::unique_ptr<Type>, std::less<>> byFullName_;
  std::map<std::string, std::vector<const Type*>, std::less<>> byName_;
  std::map<std::type_index, Type*> byCpp_;
};

}  // namespace engine
