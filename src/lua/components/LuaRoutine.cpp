/*
 * Drives a Lua function as an engine routine. Each pass resumes the Lua thread and then awaits
 * what it yielded: an engine wait, a number of seconds, or else the next frame. It ends when the
 * function returns or when an error has gone to Report.
 */
#include "lua/components/LuaRoutine.h"

#include <lua.hpp>

#include <exception>
#include <optional>

#include "engine/log.h"
#include "engine/lua_bind/lua_wait.h"

namespace Runtime {
namespace {

// A failed coroutine keeps its stack, so the trace is read from co and shows where the error
// arose; the text is built on L.
std::string ErrorWithTraceback(lua_State* L, lua_State* co) {
  const char* message = lua_tostring(co, -1);
  luaL_traceback(L, co, message ? message : "(error object is not a string)", 0);
  std::string text = lua_tostring(L, -1);
  lua_pop(L, 1);
  return text;
}

void Report(const std::string& name, const LuaErrorHandler& onError, const std::string& error) {
  if (onError)
    onError(error);
  else
    engine::Log::Error(name + " failed: " + error);
}

}  // namespace

engine::Routine LuaRoutine(engine::LuaRef function, std::string name, LuaErrorHandler onError,
                           std::vector<std::string> args) {
  lua_State* L = function.state();
  if (!L) co_return;
  lua_State* co = lua_newthread(L);
  engine::LuaRef thread = engine::LuaRef::Pop(L);  // keeps the coroutine alive while it runs
  function.Push(co);
  for (const auto& arg : args) lua_pushlstring(co, arg.data(), arg.size());
  int nargs = static_cast<int>(args.size());
  while (thread) {
    int results = 0;
    int status = lua_resume(co, nullptr, nargs, &results);
    // The arguments go in with the first resume only; after that, yield returns nothing to the
    // script.
    nargs = 0;
    if (status == LUA_OK) co_return;
    if (status != LUA_YIELD) {
      Report(name, onError, ErrorWithTraceback(thread.state(), co));
      co_return;
    }
    // The first yielded value sits at -results, so at -2 for two values. The numeric string "2"
    // does not count as seconds.
    bool seconds = results > 0 && lua_type(co, -results) == LUA_TNUMBER;
    double wait = seconds ? lua_tonumber(co, -results) : 0;
    auto instruction = results > 0 ? engine::LuaYieldedWait(co, -results) : std::nullopt;
    // Yielded values must leave the stack before the next resume, so everything needed is read
    // above.
    lua_pop(co, results);
    if (instruction) {
      std::optional<std::string> failure;
      try {
        co_await std::move(*instruction);
      } catch (const std::exception& e) {
        failure = e.what();
      }
      // A failed wait ends the routine without resuming the script, so a pcall inside the script
      // does not see it.
      if (failure) {
        Report(name, onError, *failure);
        co_return;
      }
    } else if (seconds) {
      co_await engine::WaitForSeconds(wait);
    } else {
      co_await engine::NextFrame();
    }
  }
}

}  // namespace Runtime
