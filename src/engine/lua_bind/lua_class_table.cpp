// The class tables: what `engine.GameObject`, `Runtime.CryptUtil` ... name in Lua.
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/lua_bind/lua_object.h"
#include "engine/lua_boundary.h"
#include "engine/type_registry.h"

namespace engine {
namespace {

const LuaClass& ClassOf(lua_State* L) {
  return *static_cast<const LuaClass*>(lua_touserdata(L, lua_upvalueindex(1)));
}

const LuaAccessor* FindStatic(const LuaClass& cls, lua_State* L, int index) {
  if (lua_type(L, index) != LUA_TSTRING) return nullptr;
  auto found = cls.staticAccessors.find(std::string_view(lua_tostring(L, index)));
  return found == cls.staticAccessors.end() ? nullptr : &found->second;
}

// (table, key): a static accessor's value; nil for a name the class does not have.
int IndexClass(lua_State* L) {
  return LuaGuarded(L, [L] {
    const auto* accessor = FindStatic(ClassOf(L), L, 2);
    if (!accessor) return 0;
    lua_settop(L, 0);
    return accessor->get(L);
  });
}

// (table, key, value): a static accessor's setter; other names are stored in the table.
int NewIndexClass(lua_State* L) {
  return LuaGuarded(L, [L] {
    const auto& cls = ClassOf(L);
    const auto* accessor = FindStatic(cls, L, 2);
    if (!accessor) {
      lua_rawset(L, 1);
      return 0;
    }
    if (!accessor->set) throw std::runtime_error(cls.fullName + "." + lua_tostring(L, 2) + " is read-only");
    lua_rotate(L, 1, -2);
    lua_settop(L, 1);
    return accessor->set(L);
  });
}

// (table, arguments...): the class's "new" with the arguments, so that a class with a constructor
// is called as one (`engine.WaitForSeconds(1)`).
int CallClass(lua_State* L) {
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_replace(L, 1);
  lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
  return lua_gettop(L);
}

// The table at the dotted path from the globals, made where missing.
void PushPath(lua_State* L, std::string_view fullName) {
  lua_pushglobaltable(L);
  while (!fullName.empty()) {
    auto dot = fullName.find('.');
    std::string part(fullName.substr(0, dot));
    fullName = dot == std::string_view::npos ? std::string_view() : fullName.substr(dot + 1);
    if (lua_getfield(L, -1, part.c_str()) != LUA_TTABLE) {
      lua_pop(L, 1);
      lua_newtable(L);
      lua_pushvalue(L, -1);
      lua_setfield(L, -3, part.c_str());
    }
    lua_remove(L, -2);
  }
}

void FillClassTable(lua_State* L, const LuaClass& cls) {
  for (const auto& [name, body] : cls.statics) {
    PushLuaBody(L, body);
    lua_setfield(L, -2, name.c_str());
  }
  for (const auto& [name, value] : cls.enumerators) {
    lua_pushinteger(L, value);
    lua_setfield(L, -2, name.c_str());
  }
  lua_createtable(L, 0, 3);
  lua_pushstring(L, cls.fullName.c_str());
  lua_setfield(L, -2, "__name");
  lua_pushlightuserdata(L, const_cast<LuaClass*>(&cls));
  lua_pushcclosure(L, IndexClass, 1);
  lua_setfield(L, -2, "__index");
  lua_pushlightuserdata(L, const_cast<LuaClass*>(&cls));
  lua_pushcclosure(L, NewIndexClass, 1);
  lua_setfield(L, -2, "__newindex");
  if (auto constructor = cls.statics.find("new"); constructor != cls.statics.end()) {
    PushLuaBody(L, constructor->second);
    lua_pushcclosure(L, CallClass, 1);
    lua_setfield(L, -2, "__call");
  }
  lua_setmetatable(L, -2);
}

}  // namespace

void OpenLuaClasses(lua_State* L) {
  // A registered type that no binding names still gets its class, with its properties, so that
  // Lua can name it (`engine.Text` for GetComponent) by its full name.
  TypeRegistry::Instance().ForEach([](const Type& type) { LuaClasses::Instance().ForType(type); });
  LuaClasses::Instance().ForEach([L](const LuaClass& cls) {
    PushPath(L, cls.fullName);
    FillClassTable(L, cls);
    lua_pop(L, 1);
  });
}

}  // namespace engine
