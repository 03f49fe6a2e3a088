#pragma once

#include <lua.hpp>

#include "engine/routine.h"

namespace engine {

template <class V>
struct ValueConvert;

// A routine that a bound function returns (a host service's resumable operation) starts at once,
// on a host the binding keeps for the process, so it runs on after the call; it ends with the
// engine it runs on. Lua gets its handle, an `engine.Coroutine`, whose `IsDone` tells whether it
// has ended.
template <>
struct ValueConvert<Routine> {
  static void ToLua(lua_State* L, Routine& routine);
};

}  // namespace engine
