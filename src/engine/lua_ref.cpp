#include "engine/lua_ref.h"

namespace engine {

LuaRef LuaRef::Pop(lua_State* L) {
  auto core = LuaStateCore::Of(L);
  if (!core || lua_isnil(L, -1)) {
    lua_pop(L, 1);
    return {};
  }
  int ref = luaL_ref(L, LUA_REGISTRYINDEX);
  LuaRef handle;
  handle.slot_ = std::make_shared<const Slot>(std::move(core), ref);
  return handle;
}

bool LuaRef::Push(lua_State* L) const {
  if (!*this) {
    lua_pushnil(L);
    return false;
  }
  lua_rawgeti(L, LUA_REGISTRYINDEX, slot_->ref);
  return true;
}

}  // namespace engine
