#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/lua_ref.h"
#include "engine/routine.h"

namespace Runtime {

// A Lua function run as a resumable routine, in a coroutine of its own: each `coroutine.yield()`
// waits for the next frame, `coroutine.yield(seconds)` for that many game seconds, and a yielded
// wait instruction (`engine.WaitForSeconds(1)`, `engine.WaitForEndOfFrame()` for the end of the
// current frame, after its LateUpdates and UI rebuild, `engine.WaitUntil(f)`, a web request; see
// engine/lua_bind/lua_wait.h) until it is over; any other value waits for the next frame. The
// routine ends with the function; an error ends it too, that of a wait's predicate included, handed to
// `onError` with its traceback (by default logged as "<name> failed: ..."). `args` are the function's
// arguments. Stopping the routine drops the coroutine.
using LuaErrorHandler = std::function<void(const std::string&)>;
engine::Routine LuaRoutine(engine::LuaRef function, std::string name, LuaErrorHandler onError = {},
                           std::vector<std::string> args = {});

}  // namespace Runtime
