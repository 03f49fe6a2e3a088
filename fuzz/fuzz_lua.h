#pragma once

#include <cstddef>
#include <cstdint>

struct lua_State;

namespace fuzz {

// A Lua state with the host's own libraries (OpenHostLibraries, as the game gets them), after
// running `setUp` with the path of the pb target's schema (fuzz/pb_table.proto) as its argument.
// A set-up that fails ends the run.
lua_State* HostLuaState(const char* setUp);

// Calls the global function `name` with the input as a Lua string, then steps the collector. An
// error out of it ends the run: the function keeps the codec's own errors in its pcall.
void CallWithInput(lua_State* L, const char* name, const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
