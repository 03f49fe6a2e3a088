#include "lua/host/pb/PbNames.h"

namespace luapb {
namespace {

constexpr const char* kRegistryKey = "cardshell.pb.names";

}  // namespace

FieldNames::FieldNames(lua_State* L) : L(L) {
  if (lua_getfield(L, LUA_REGISTRYINDEX, kRegistryKey) != LUA_TTABLE) {
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushvalue(L, -1);
    lua_setfield(L, LUA_REGISTRYINDEX, kRegistryKey);
  }
  cache_ = lua_gettop(L);
}

int FieldNames::Push(const TypePlan& plan) const {
  if (lua_rawgetp(L, cache_, &plan) != LUA_TTABLE) {
    lua_pop(L, 1);
    lua_createtable(L, static_cast<int>(plan.fields.size()), 0);
    for (size_t i = 0; i < plan.fields.size(); ++i) {
      lua_pushstring(L, plan.fields[i].name);
      lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
    }
    lua_pushvalue(L, -1);
    lua_rawsetp(L, cache_, &plan);
  }
  return lua_gettop(L);
}

void FieldNames::Forget(lua_State* L) {
  lua_pushnil(L);
  lua_setfield(L, LUA_REGISTRYINDEX, kRegistryKey);
}

}  // namespace luapb
