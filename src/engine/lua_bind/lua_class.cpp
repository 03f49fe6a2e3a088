/*
 * Keeps one LuaClass per full name and turns its bodies and metatables into values of a Lua state.
 * ForType goes through Get, so a lookup by type and one by name reach the same object. Lua is
 * handed plain addresses of bodies and classes, so these must stay in place while a state uses
 * them.
 */
#include "engine/lua_bind/lua_class.h"

#include "engine/lua_boundary.h"
#include "engine/type_registry.h"

namespace engine {
namespace {

int CallBody(lua_State* L) {
  const auto& body = *static_cast<const LuaBody*>(lua_touserdata(L, lua_upvalueindex(1)));
  return LuaGuarded(L, [&] { return body(L); });
}

}  // namespace

void PushLuaBody(lua_State* L, const LuaBody& body) {
  lua_pushlightuserdata(L, const_cast<LuaBody*>(&body));
  lua_pushcclosure(L, CallBody, 1);
}

void LuaPushClassMetatable(lua_State* L, const void* key, const LuaClass& cls,
                           void (*build)(lua_State*, const LuaClass&)) {
  // The registry table under `key` maps class addresses to metatables, so one class can have a
  // different metatable for each key.
  if (lua_rawgetp(L, LUA_REGISTRYINDEX, key) != LUA_TTABLE) {
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushvalue(L, -1);
    lua_rawsetp(L, LUA_REGISTRYINDEX, key);
  }
  if (lua_rawgetp(L, -1, &cls) != LUA_TTABLE) {
    lua_pop(L, 1);
    build(L, cls);
    lua_pushvalue(L, -1);
    lua_rawsetp(L, -3, &cls);
  }
  lua_remove(L, -2);
}

const LuaAccessor* LuaClass::FindAccessor(std::string_view name) const {
  for (const auto* cls = this; cls; cls = cls->base)
    if (auto found = cls->accessors.find(name); found != cls->accessors.end()) return &found->second;
  return nullptr;
}

LuaClasses& LuaClasses::Instance() {
  static LuaClasses classes;
  return classes;
}

LuaClass& LuaClasses::Get(const std::string& fullName) {
  auto& slot = byName_[fullName];
  // The map owns the class through a pointer, so references handed out earlier survive later
  // insertions.
  if (!slot) {
    slot = std::make_unique<LuaClass>();
    slot->fullName = fullName;
  }
  return *slot;
}

LuaClass& LuaClasses::ForType(const Type& type) {
  if (auto found = byType_.find(&type); found != byType_.end()) return *found->second;
  auto& cls = Get(type.fullName());
  cls.type = &type;
  if (type.base()) cls.base = &ForType(*type.base());
  byType_[&type] = &cls;
  return cls;
}

}  // namespace engine
