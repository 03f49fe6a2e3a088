// "pb" decoding of wire bytes from the server, through the Lua modules as the game calls them (the
// host's own environment, the schema loaded with "protoc"), and the decoded table encoded again.
// The schema, pb_table.proto, has every kind of field.
#include <lua.hpp>

#include <cstdlib>

#include "fuzz_input.h"
#include "lua/host/HostLibraries.h"

namespace {

constexpr const char* kSetUp = R"(
  local schema = assert(io.open(..., "rb")):read("a")
  assert(require("protoc"):load(schema))
  local pb = require("pb")
  function decode(bytes)
    local decoded, message = pcall(pb.decode, "fuzz.Table", bytes)
    if decoded then pcall(pb.encode, "fuzz.Table", message) end
  end
)";

lua_State* State() {
  static lua_State* L = [] {
    lua_State* state = luaL_newstate();
    Runtime::OpenHostLibraries(state);
    if (luaL_loadstring(state, kSetUp) != LUA_OK) std::abort();
    lua_pushstring(state, fuzz::SourceFile("fuzz/pb_table.proto").c_str());
    if (lua_pcall(state, 1, 0, 0) != LUA_OK) std::abort();
    return state;
  }();
  return L;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lua_State* L = State();
  lua_getglobal(L, "decode");
  lua_pushlstring(L, reinterpret_cast<const char*>(data), size);
  if (lua_pcall(L, 1, 0, 0) != LUA_OK) std::abort();  // the codec's own errors stay in decode's pcall
  lua_gc(L, LUA_GCSTEP, 0);
  return 0;
}
