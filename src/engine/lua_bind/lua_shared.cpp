/*
 * Gives Lua userdata that own a share of a host object, so the object lives at least as long as a
 * box holding it. A push stores the pointer with its type and class; a read hands the pointer back
 * if the type matches. Member reads look in the methods table held by the __index closure, then in
 * the class's accessors.
 */
#include "engine/lua_bind/lua_shared.h"

#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>

#include "engine/lua_bind/lua_object.h"
#include "engine/lua_boundary.h"

namespace engine {
namespace {

struct SharedBox {
  static constexpr std::uint32_t kTag = 0x5a7edu;
  std::uint32_t tag = kTag;
  const LuaClass* cls;
  // The type `object` was erased from. Readers cast the void pointer back to it, so a derived
  // object pushed through a base pointer has to be stored under the base's type.
  const std::type_info* type;
  std::shared_ptr<void> object;
};

const char kMetatables = 0;  // LuaClass* -> the metatable of its shared instances

SharedBox* TestBox(lua_State* L, int index) {
  if (lua_type(L, index) != LUA_TUSERDATA || lua_rawlen(L, index) != sizeof(SharedBox)) return nullptr;
  auto* box = static_cast<SharedBox*>(lua_touserdata(L, index));
  return box->tag == SharedBox::kTag ? box : nullptr;
}

// lua_tostring also accepts a number, so `obj[5]` is looked up as "5"; a key of another type is
// reported as '?'.
const LuaAccessor& AccessorOf(lua_State* L, bool setting) {
  auto* box = TestBox(L, 1);
  if (!box) throw std::runtime_error("expected a host object");
  const char* key = lua_tostring(L, 2);
  const auto* accessor = key ? box->cls->FindAccessor(key) : nullptr;
  if (!accessor) throw std::runtime_error(box->cls->fullName + " has no member '" + (key ? key : "?") + "'");
  if (setting && !accessor->set) throw std::runtime_error(box->cls->fullName + "." + key + " is read-only");
  return *accessor;
}

int Index(lua_State* L) {
  lua_pushvalue(L, 2);
  if (lua_rawget(L, lua_upvalueindex(1)) != LUA_TNIL) return 1;
  lua_pop(L, 1);
  return LuaGuarded(L, [L] {
    const auto& accessor = AccessorOf(L, false);
    lua_settop(L, 1);
    return accessor.get(L);
  });
}

int NewIndex(lua_State* L) {
  return LuaGuarded(L, [L] {
    const auto& accessor = AccessorOf(L, true);
    // The accessor is already found, so the key can go and the value moves down to index 2.
    lua_remove(L, 2);
    return accessor.set(L);
  });
}

// Compares the objects' addresses and ignores the classes. Each push makes a new userdata, so two
// handles of one object are equal only through this.
int Equal(lua_State* L) {
  auto* a = TestBox(L, 1);
  auto* b = TestBox(L, 2);
  lua_pushboolean(L, a && b && a->object == b->object);
  return 1;
}

int Collect(lua_State* L) {
  if (auto* box = TestBox(L, 1)) box->~SharedBox();
  return 0;
}

void BuildMetatable(lua_State* L, const LuaClass& cls) {
  const luaL_Reg metamethods[] = {
      {"__newindex", NewIndex}, {"__eq", Equal}, {"__gc", Collect}, {nullptr, nullptr}};
  LuaBuildMetatable(L, cls, Index, metamethods);
}

}  // namespace

void LuaPushShared(lua_State* L, std::shared_ptr<void> object, const std::type_info& type,
                   const LuaClass& cls) {
  if (!object) {
    lua_pushnil(L);
    return;
  }
  void* memory = lua_newuserdatauv(L, sizeof(SharedBox), 0);
  // Comes before the construction: if building the metatable raised a Lua error, a box already
  // holding its share would have no __gc to release it.
  LuaPushClassMetatable(L, &kMetatables, cls, BuildMetatable);
  new (memory) SharedBox{SharedBox::kTag, &cls, &type, std::move(object)};
  lua_setmetatable(L, -2);
}

// The types have to be identical; a base or derived type does not match. The caller gets a share
// of its own, which keeps the object alive even if the box is collected.
std::shared_ptr<void> LuaTestShared(lua_State* L, int index, const std::type_info& type) {
  auto* box = TestBox(L, index);
  return box && *box->type == type ? box->object : nullptr;
}

std::shared_ptr<void> LuaReadShared(lua_State* L, int index, const std::type_info& type,
                                    const char* expected) {
  if (lua_isnoneornil(L, index)) return nullptr;
  auto object = LuaTestShared(L, index, type);
  if (!object) ThrowLuaExpected(L, index, expected);
  return object;
}

}  // namespace engine
