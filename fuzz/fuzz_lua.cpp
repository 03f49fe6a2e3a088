/*
 * Sets up a Lua state that a target keeps for all its inputs, and calls into it; a Lua error that
 * reaches C++ is printed and aborts the run.
 */
#include "fuzz_lua.h"

#include <lua.hpp>

#include <cstdio>
#include <cstdlib>

#include "fuzz_input.h"
#include "lua/host/HostLibraries.h"

namespace fuzz {
namespace {

[[noreturn]] void Fail(lua_State* L) {
  std::fprintf(stderr, "%s\n", lua_tostring(L, -1));
  std::abort();
}

}  // namespace

lua_State* HostLuaState(const char* setUp) {
  lua_State* L = luaL_newstate();
  Runtime::OpenHostLibraries(L);
  if (luaL_loadstring(L, setUp) != LUA_OK) Fail(L);
  // The set-up chunk reads this path as `...`.
  lua_pushstring(L, SourceFile("fuzz/pb_table.proto").c_str());
  if (lua_pcall(L, 1, 0, 0) != LUA_OK) Fail(L);
  return L;
}

void CallWithInput(lua_State* L, const char* name, const std::uint8_t* data, std::size_t size) {
  lua_getglobal(L, name);
  // The explicit length keeps zero bytes in the input.
  lua_pushlstring(L, reinterpret_cast<const char*>(data), size);
  if (lua_pcall(L, 1, 0, 0) != LUA_OK) Fail(L);
  lua_gc(L, LUA_GCSTEP, 0);
}

}  // namespace fuzz
