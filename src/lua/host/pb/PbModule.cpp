// The "pb" module's codec calls: load, encode, decode, enum, clear; the type queries are in
// PbTypes.cpp.
#include <limits>
#include <string>

#include "engine/lua_boundary.h"
#include "lua/host/pb/PbDecode.h"
#include "lua/host/pb/PbEncode.h"
#include "lua/host/pb/PbState.h"
#include "lua/host/pb/PbTypes.h"
#include "lua/host/pb/ProtobufLog.h"
#include "lua/host/pb/luaopen_pb.h"

namespace luapb {
namespace gp = google::protobuf;
namespace {

// pb.load(bytes): a serialized FileDescriptorSet; true and the number of bytes read, or false and
// the error text (the schemas stay as they were).
int Load(lua_State* L) {
  const std::string_view bytes = CheckBytes(L, 1);
  gp::FileDescriptorSet set;
  std::optional<std::string> error;
  std::string complaint;  // texts that are not UTF-8, logged by libprotobuf; the pool checks names itself
  bool parsed = false;
  if (bytes.size() <= static_cast<size_t>(std::numeric_limits<int>::max())) {
    ProtobufLogCapture capture(complaint);
    parsed = set.ParsePartialFromArray(bytes.data(), static_cast<int>(bytes.size()));
  }
  if (!parsed) {
    error = "not a serialized FileDescriptorSet";
  } else if (!set.IsInitialized()) {
    error = "FileDescriptorSet misses required fields: " + set.InitializationErrorString();
  } else {
    error = LoadSchemas(L, set, "pb.load");
  }
  if (error) {
    lua_pushboolean(L, 0);
    lua_pushstring(L, ("pb.load: " + *error).c_str());
    return 2;
  }
  lua_pushboolean(L, 1);
  lua_pushinteger(L, static_cast<lua_Integer>(bytes.size()));
  return 2;
}

// pb.encode(type, table): the message's wire bytes.
int Encode(lua_State* L) {
  if (lua_type(L, 2) != LUA_TTABLE) {
    CheckMessageType(L, 1, "pb.encode");  // a bad type name is told first
    luaL_checktype(L, 2, LUA_TTABLE);
  }
  PbSchemas& schemas = SchemasOf(L);
  FieldNames names(L, schemas.Generation());
  const TypePlan& plan = CheckPlan(L, 1, "pb.encode", schemas, names);
  PbSchemas::Use use(schemas);
  WireWriter bytes;
  EncodeTable(L, 2, schemas, names, plan, bytes);
  lua_pushlstring(L, bytes.Data(), bytes.Size());
  return 1;
}

// pb.decode(type[, bytes[, table]]): the message as a table (the one given, filled, or a new one).
int Decode(lua_State* L) {
  lua_settop(L, 3);
  PbSchemas& schemas = SchemasOf(L);
  FieldNames names(L, schemas.Generation());
  const TypePlan& plan = CheckPlan(L, 1, "pb.decode", schemas, names);
  size_t size = 0;
  const char* data = luaL_optlstring(L, 2, "", &size);
  const bool fresh = lua_isnil(L, 3);
  if (fresh) {
    lua_createtable(L, 0, static_cast<int>(plan.fields.size()));
    lua_replace(L, 3);
  } else {
    luaL_checktype(L, 3, LUA_TTABLE);
  }
  PbSchemas::Use use(schemas);
  DecodeMessage(L, 3, schemas, names, plan, {data, size}, fresh);
  lua_settop(L, 3);
  return 1;
}

// pb.enum(type, name_or_number): the number of a value name, the name of a number; nil when the
// enum has no such value.
int Enum(lua_State* L) {
  const char* name = luaL_checkstring(L, 1);
  const gp::EnumDescriptor* type = SchemasOf(L).Enum(name);
  if (!type) Fail(L, "pb.enum: unknown enum type \"%s\"", name);
  if (lua_type(L, 2) == LUA_TSTRING) {
    const auto* value = type->FindValueByName(lua_tostring(L, 2));
    value ? lua_pushinteger(L, value->number()) : lua_pushnil(L);
    return 1;
  }
  const lua_Integer number = luaL_checkinteger(L, 2);
  const auto* value = number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()
                          ? nullptr
                          : type->FindValueByNumber(static_cast<int>(number));
  value ? (void)lua_pushstring(L, value->name().c_str()) : lua_pushnil(L);
  return 1;
}

// pb.clear([type]): forgets every schema, or the file declaring `type` and the files importing it.
int Clear(lua_State* L) {
  PbSchemas& schemas = CheckSchemasFree(L, "pb.clear");
  if (lua_isnoneornil(L, 1)) {
    schemas.Clear();
  } else {
    schemas.Forget(luaL_checkstring(L, 1));
  }
  return 0;
}

}  // namespace
}  // namespace luapb

int luaopen_pb(lua_State* L) {
  using engine::LuaBinding;
  static const luaL_Reg functions[] = {
      {"load", LuaBinding<luapb::Load>},     {"encode", LuaBinding<luapb::Encode>},
      {"decode", LuaBinding<luapb::Decode>}, {"enum", LuaBinding<luapb::Enum>},
      {"clear", LuaBinding<luapb::Clear>},   {"type", LuaBinding<luapb::Type>},
      {"types", LuaBinding<luapb::Types>},   {"fields", LuaBinding<luapb::Fields>},
      {"field", LuaBinding<luapb::Field>},   {nullptr, nullptr},
  };
  luaL_newlib(L, functions);
  return 1;
}
