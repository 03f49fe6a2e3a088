#pragma once

#include <lua.hpp>

#include <memory>
#include <typeinfo>

#include "engine/lua_bind/lua_class.h"
#include "engine/lua_bind/lua_convert.h"
#include "engine/lua_bind/lua_shared_class.h"

namespace engine {

template <class V>
struct ValueConvert;

// Host objects that are not engine objects (loaders, card lists, the card evaluator): a userdata
// sharing ownership of the object (std::shared_ptr<T>), shown through the class bound for T
// (BindLuaShared<T>(fullName), which returns it to fill). Methods and accessors take the object as
// T& (a member function or a lambda), like an engine object's; == compares the objects.
template <class T>
LuaClass& BindLuaShared(const std::string& fullName) {
  auto& cls = LuaClasses::Instance().Get(fullName);
  LuaSharedClassOf<T>() = &cls;
  return cls;
}

// Pushes the object (nil when null) as an instance of `cls`.
void LuaPushShared(lua_State* L, std::shared_ptr<void> object, const std::type_info& type,
                   const LuaClass& cls);
// The object at `index` when it is a T's handle; null for nil. Throws for anything else.
std::shared_ptr<void> LuaReadShared(lua_State* L, int index, const std::type_info& type,
                                    const char* expected);
// Null when the value at `index` is not a handle of `type`.
std::shared_ptr<void> LuaTestShared(lua_State* L, int index, const std::type_info& type);

template <class T>
struct ValueConvert<std::shared_ptr<T>> {
  static void ToLua(lua_State* L, const std::shared_ptr<T>& object) {
    const LuaClass* cls = LuaSharedClassOf<std::remove_const_t<T>>();
    if (!cls) throw std::logic_error(std::string("no class is bound for ") + typeid(T).name());
    LuaPushShared(L, std::const_pointer_cast<std::remove_const_t<T>>(object), typeid(std::remove_const_t<T>),
                  *cls);
  }
  static std::shared_ptr<T> FromLua(lua_State* L, int index) {
    const LuaClass* cls = LuaSharedClassOf<std::remove_const_t<T>>();
    return std::static_pointer_cast<T>(
        LuaReadShared(L, index, typeid(std::remove_const_t<T>), cls ? cls->fullName.c_str() : "host object"));
  }
};

}  // namespace engine
