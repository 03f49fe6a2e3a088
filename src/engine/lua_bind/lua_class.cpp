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
