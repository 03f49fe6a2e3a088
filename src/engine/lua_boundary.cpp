#include "engine/lua_boundary.h"

#include <cxxabi.h>

#include <cstring>
#include <new>
#include <typeinfo>
#include <utility>

namespace engine {
namespace {

using Closure = std::function<int(lua_State*)>;

constexpr const char* kClosureType = "engine.LuaClosure";

// Empties the closure rather than ending its life: a finalizer that runs later in the same cycle
// may still call the Lua function, which then fails instead of touching a dead object. An empty
// std::function holds nothing, so no destructor call is missed.
int CollectClosure(lua_State* L) {
  *static_cast<Closure*>(lua_touserdata(L, 1)) = nullptr;
  return 0;
}

int CallClosure(lua_State* L) {
  auto& body = *static_cast<Closure*>(lua_touserdata(L, lua_upvalueindex(1)));
  if (!body) LuaRaise(L, "host function called after it was collected");
  return LuaGuarded(L, [&] { return body(L); });
}

void PushClosureMetatable(lua_State* L) {
  if (luaL_newmetatable(L, kClosureType)) {
    lua_pushcfunction(L, CollectClosure);
    lua_setfield(L, -2, "__gc");
    lua_pushboolean(L, false);
    lua_setfield(L, -2, "__metatable");  // hidden from getmetatable: Lua cannot call __gc itself
  }
}

}  // namespace

bool HandlingLuaUnwind() {
  // The C++ build of Lua throws a `lua_longjmp*`, a type private to Lua, so it is known by name.
  const std::type_info* type = abi::__cxa_current_exception_type();
  return type && std::strcmp(type->name(), "P11lua_longjmp") == 0;
}

void LuaRaise(lua_State* L, const std::string& message) {
  lua_pushlstring(L, message.data(), message.size());
  lua_error(L);
  std::terminate();  // lua_error does not return
}

void PushLuaClosure(lua_State* L, Closure body) {
  // Everything that may raise (allocation) comes before the closure is built into the userdata,
  // and the metatable that frees it is set at once after.
  void* memory = lua_newuserdatauv(L, sizeof(Closure), 0);
  PushClosureMetatable(L);
  new (memory) Closure(std::move(body));
  lua_setmetatable(L, -2);
  lua_pushcclosure(L, CallClosure, 1);
}

}  // namespace engine
