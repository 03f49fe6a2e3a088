#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/lua_bind/lua_class.h"
#include "engine/lua_bind/lua_invoke.h"
#include "engine/type_registry.h"

namespace engine {

// Fills a bound class (lua_class.h). One binding file per bound type or small group does, e.g.
//
//   LuaClassBuilder<GameObject>()                      // the class of the registered type
//       .Method("SetActive", &GameObject::SetActive)   // go:SetActive(true)
//       .Accessor("activeSelf", &GameObject::activeSelf)
//       .Static("Find", [](const std::string& name) { return Engine::Get().world().Find(name); });
//   LuaClassBuilder<void>("Runtime.CryptUtil").Static("Decode", ...);   // static members only
//   LuaClassBuilder<GameObject>("engine.Transform")    // a view: instances hold a GameObject
//
// Properties of the registered type's table need no binding: Lua reads and writes them by name.
// A method's or accessor's callable takes the object first (a member function, or a lambda taking
// T& / const T&); the rest are converted as lua_invoke.h says. Registration runs once per process,
// before states are opened (OpenLuaBinding).
template <class T>
class LuaClassBuilder {
 public:
  // The class of the registered type T.
  LuaClassBuilder() : cls_(LuaClasses::Instance().ForType(RegisteredType())) {}
  // A class of its own: static members only (T void), or a view over T's objects below `base`.
  explicit LuaClassBuilder(const std::string& fullName, const LuaClass* base = nullptr)
      : cls_(LuaClasses::Instance().Get(fullName)) {
    if (base) cls_.base = base;
  }

  template <class F>
  LuaClassBuilder& Method(const std::string& name, F f) {
    cls_.methods[name] = MakeLuaBody(name, std::move(f), 1);
    return *this;
  }
  template <class Get, class Set = std::nullptr_t>
  LuaClassBuilder& Accessor(const std::string& name, Get get, Set set = nullptr) {
    const std::string member = cls_.fullName + "." + name;
    LuaAccessor accessor{MakeLuaBody(member, std::move(get), 1), nullptr};
    if constexpr (!std::is_null_pointer_v<Set>) accessor.set = MakeLuaBody(member, std::move(set), 1);
    cls_.accessors[name] = std::move(accessor);
    return *this;
  }
  template <class F>
  LuaClassBuilder& Static(const std::string& name, F f) {
    cls_.statics[name] = MakeLuaBody(name, std::move(f));
    return *this;
  }
  template <class Get, class Set = std::nullptr_t>
  LuaClassBuilder& StaticAccessor(const std::string& name, Get get, Set set = nullptr) {
    const std::string member = cls_.fullName + "." + name;
    LuaAccessor accessor{MakeLuaBody(member, std::move(get)), nullptr};
    if constexpr (!std::is_null_pointer_v<Set>) accessor.set = MakeLuaBody(member, std::move(set));
    cls_.staticAccessors[name] = std::move(accessor);
    return *this;
  }
  // A raw body, for what the conversions do not cover (several results, varying arguments).
  LuaClassBuilder& StaticBody(const std::string& name, LuaBody body) {
    cls_.statics[name] = std::move(body);
    return *this;
  }
  LuaClassBuilder& MethodBody(const std::string& name, LuaBody body) {
    cls_.methods[name] = std::move(body);
    return *this;
  }
  template <class E>
  LuaClassBuilder& Enumerators(std::initializer_list<std::pair<const char*, E>> values) {
    AddEnumerators(values);
    return *this;
  }
  // From a table of (name, value) pairs that the bound code keeps for itself.
  template <class Pairs>
  LuaClassBuilder& Enumerators(const Pairs& values) {
    AddEnumerators(values);
    return *this;
  }

  LuaClass& cls() const { return cls_; }

 private:
  template <class Pairs>
  void AddEnumerators(const Pairs& values) {
    for (const auto& [name, value] : values)
      cls_.enumerators.emplace_back(name, static_cast<lua_Integer>(value));
  }

  static const Type& RegisteredType() {
    const Type* type = TypeRegistry::Instance().Of<T>();
    if (!type) throw std::logic_error("a bound class's type is not registered");
    return *type;
  }

  LuaClass& cls_;
};

}  // namespace engine
