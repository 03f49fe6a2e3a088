#pragma once

#include <lua.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The one way the host calls into Lua. The function sits below its `nargs` arguments on L's
// stack; both are consumed. Errors carry a stack traceback.

// On success leaves `nresults` results and returns nothing; on failure leaves nothing and returns
// the error message with its traceback.
std::optional<std::string> LuaTryCall(lua_State* L, int nargs, int nresults);

// As LuaTryCall, but a failure goes to the error log as "<what> failed: <message and traceback>".
// Returns whether the call succeeded.
bool LuaCall(lua_State* L, int nargs, int nresults, std::string_view what);

// The same calls for a caller that pushes the message handler first (LuaPushTraceback), then the
// function and its arguments, so that nothing is moved under them: the per-frame hooks' path. The
// handler, at `handler`, is consumed with the function and the arguments.
void LuaPushTraceback(lua_State* L);
std::optional<std::string> LuaTryCallAbove(lua_State* L, int handler, int nargs, int nresults);
bool LuaCallAbove(lua_State* L, int handler, int nargs, int nresults, std::string_view what);

}  // namespace engine
