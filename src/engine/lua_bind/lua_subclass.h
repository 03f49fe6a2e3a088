#pragma once

#include <lua.hpp>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "engine/lua_bind/lua_class.h"
#include "engine/lua_bind/lua_shared.h"

namespace engine {

// Subclasses of a host class bound as a shared host object (lua_shared.h), such as the sign-ins
// behind one interface: each is shown through a class of its own below Base's (its own members,
// then Base's), while its objects stay handles of Base, so they are taken wherever a Base is.
template <class Base>
class LuaSubclasses {
 public:
  // The class `fullName` of Derived's objects; Base's class is bound first.
  template <class Derived>
  static LuaClass& Bind(const std::string& fullName) {
    static_assert(std::is_base_of_v<Base, Derived>);
    const LuaClass* base = LuaSharedClassOf<Base>();
    if (!base) throw std::logic_error("a subclass's base class is not bound: " + fullName);
    auto& cls = LuaClasses::Instance().Get(fullName);
    cls.base = base;
    Classes()[std::type_index(typeid(Derived))] = &cls;
    return cls;
  }

  // Pushes the object (nil when null) as an instance of the class bound for its own type, or of
  // Base's when its type has none.
  static void Push(lua_State* L, const std::shared_ptr<Base>& object) {
    const LuaClass* cls = LuaSharedClassOf<Base>();
    if (object) {
      auto found = Classes().find(std::type_index(typeid(*object)));
      if (found != Classes().end()) cls = found->second;
    }
    if (!cls) throw std::logic_error(std::string("no class is bound for ") + typeid(Base).name());
    LuaPushShared(L, object, typeid(Base), *cls);
  }

 private:
  static std::map<std::type_index, const LuaClass*>& Classes() {
    static std::map<std::type_index, const LuaClass*> classes;
    return classes;
  }
};

// The conversion of a polymorphic Base's handles: out as their own class, in as any Base.
template <class Base>
struct LuaSubclassConvert {
  static void ToLua(lua_State* L, const std::shared_ptr<Base>& object) {
    LuaSubclasses<Base>::Push(L, object);
  }
  static std::shared_ptr<Base> FromLua(lua_State* L, int index) {
    const LuaClass* cls = LuaSharedClassOf<Base>();
    return std::static_pointer_cast<Base>(
        LuaReadShared(L, index, typeid(Base), cls ? cls->fullName.c_str() : "host object"));
  }
};

}  // namespace engine
