/*
 * Gives the Lua bindings one shared PbSchemas per Lua state, along with the argument checks they
 * begin with. SchemasOf keeps the object in a full userdata in the registry, so its life ends with
 * the state through __gc. The checks reach the object through SchemasOf, and an unknown type or
 * schemas in use become Lua errors raised by Fail.
 */
#include "lua/host/pb/PbState.h"

#include <cstdarg>
#include <new>
#include <string>

#include "engine/lua_boundary.h"

namespace luapb {
namespace {

const char kRegistryKey = 0;  // its address keys the schemas in the registry

// Runs the destructor alone, because the memory belongs to the userdata and Lua frees it
// afterwards.
int CollectSchemas(lua_State* L) {
  static_cast<PbSchemas*>(lua_touserdata(L, 1))->~PbSchemas();
  return 0;
}

}  // namespace

PbSchemas& SchemasOf(lua_State* L) {
  if (lua_rawgetp(L, LUA_REGISTRYINDEX, &kRegistryKey) == LUA_TUSERDATA) {
    auto* schemas = static_cast<PbSchemas*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return *schemas;
  }
  lua_pop(L, 1);
  void* memory = lua_newuserdatauv(L, sizeof(PbSchemas), 0);
  auto* schemas = new (memory) PbSchemas();
  // The metatable is attached only after the constructor has run, so __gc cannot meet raw memory.
  lua_createtable(L, 0, 1);
  lua_pushcfunction(L, engine::LuaBinding<CollectSchemas>);
  lua_setfield(L, -2, "__gc");
  lua_setmetatable(L, -2);
  lua_rawsetp(L, LUA_REGISTRYINDEX, &kRegistryKey);
  return *schemas;
}

void Fail(lua_State* L, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  // Copied out before the pop, since Lua may collect the string once it is off the stack.
  std::string message = lua_pushvfstring(L, format, arguments);
  va_end(arguments);
  lua_pop(L, 1);
  engine::LuaRaise(L, message);
}

PbSchemas& CheckSchemasFree(lua_State* L, const char* function) {
  PbSchemas& schemas = SchemasOf(L);
  if (schemas.InUse()) Fail(L, "%s: the schemas cannot change while an encode or decode runs", function);
  return schemas;
}

std::optional<std::string> LoadSchemas(lua_State* L, const google::protobuf::FileDescriptorSet& set,
                                       const char* function) {
  return CheckSchemasFree(L, function).Load(set);
}

const google::protobuf::Descriptor* CheckMessageType(lua_State* L, int arg, const char* function) {
  const char* name = luaL_checkstring(L, arg);
  const auto* type = SchemasOf(L).Message(name);
  if (!type) Fail(L, "%s: unknown message type \"%s\"", function, name);
  return type;
}

const TypePlan& CheckPlan(lua_State* L, int arg, const char* function, PbSchemas& schemas,
                          FieldNames& names) {
  // A hit skips both the string check and the lookup by name.
  if (const TypePlan* plan = names.KnownPlan(arg)) return *plan;
  const TypePlan& plan = schemas.Plan(CheckMessageType(L, arg, function));
  names.RememberPlan(arg, plan);
  return plan;
}

// The view points into Lua's own string, so it holds only while that string stays reachable, for
// instance at `arg`.
std::string_view CheckBytes(lua_State* L, int arg) {
  size_t size = 0;
  const char* data = luaL_checklstring(L, arg, &size);
  return {data, size};
}

}  // namespace luapb
