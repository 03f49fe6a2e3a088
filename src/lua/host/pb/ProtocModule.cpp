// The "protoc" module: .proto text compiled by libprotobuf's parser. protoc:load(text[, name])
// registers the file into the schemas "pb" uses and returns true; protoc:compile(text[, name])
// returns the serialized FileDescriptorSet instead. A text that does not parse or a file that does
// not build (unknown types, imports not loaded before) is a Lua error. The name, "<input>" when
// not given, is the file's name among the loaded ones: a later load under the same name replaces it.
#include "engine/lua_boundary.h"
#include "lua/host/pb/PbState.h"
#include "lua/host/pb/ProtoText.h"
#include "lua/host/pb/luaopen_pb.h"

namespace luapb {
namespace gp = google::protobuf;
namespace {

// Both calls are methods (protoc:load): the first argument is the module or an object of new().
gp::FileDescriptorSet Compile(lua_State* L, const char* function) {
  const std::string_view text = CheckBytes(L, 2);
  const std::string name = luaL_optstring(L, 3, "<input>");
  gp::FileDescriptorSet set;
  if (auto error = ParseProtoText(text, name, *set.add_file())) Fail(L, "%s: %s", function, error->c_str());
  return set;
}

int Load(lua_State* L) {
  const gp::FileDescriptorSet set = Compile(L, "protoc.load");
  if (auto error = LoadSchemas(L, set, "protoc.load")) Fail(L, "protoc.load: %s", error->c_str());
  lua_pushboolean(L, 1);
  return 1;
}

int CompileToBytes(lua_State* L) {
  const std::string bytes = Compile(L, "protoc.compile").SerializeAsString();
  lua_pushlstring(L, bytes.data(), bytes.size());
  return 1;
}

// protoc.new(): an object with the module's methods.
int New(lua_State* L) {
  lua_newtable(L);
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_setmetatable(L, -2);
  return 1;
}

}  // namespace
}  // namespace luapb

int luaopen_protoc(lua_State* L) {
  using engine::LuaBinding;
  static const luaL_Reg functions[] = {
      {"load", LuaBinding<luapb::Load>},
      {"compile", LuaBinding<luapb::CompileToBytes>},
      {nullptr, nullptr},
  };
  luaL_newlib(L, functions);
  // Objects of new() find the methods through {__index = module}.
  lua_createtable(L, 0, 1);
  lua_pushvalue(L, -2);
  lua_setfield(L, -2, "__index");
  lua_pushcclosure(L, LuaBinding<luapb::New>, 1);
  lua_setfield(L, -2, "new");
  return 1;
}
