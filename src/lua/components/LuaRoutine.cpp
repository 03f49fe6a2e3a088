#include "lua/components/LuaRoutine.h"

#include <lua.hpp>

#include "engine/log.h"

namespace Runtime {
namespace {

// The address that engine.WaitForEndOfFrame's light userdata holds.
const char kEndOfFrame = 0;

bool IsWaitForEndOfFrame(lua_State* co, int index) {
  return lua_type(co, index) == LUA_TLIGHTUSERDATA && lua_touserdata(co, index) == &kEndOfFrame;
}

std::string ErrorWithTraceback(lua_State* L, lua_State* co) {
  const char* message = lua_tostring(co, -1);
  luaL_traceback(L, co, message ? message : "(error object is not a string)", 0);
  std::string text = lua_tostring(L, -1);
  lua_pop(L, 1);
  return text;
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
    nargs = 0;
    if (status == LUA_OK) co_return;
    if (status != LUA_YIELD) {
      auto error = ErrorWithTraceback(thread.state(), co);
      if (onError)
        onError(error);
      else
        engine::Log::Error(name + " failed: " + error);
      co_return;
    }
    bool seconds = results > 0 && lua_type(co, -results) == LUA_TNUMBER;
    bool endOfFrame = results > 0 && IsWaitForEndOfFrame(co, -results);
    double wait = seconds ? lua_tonumber(co, -results) : 0;
    lua_pop(co, results);
    if (seconds)
      co_await engine::WaitForSeconds(wait);
    else if (endOfFrame)
      co_await engine::EndOfFrame();
    else
      co_await engine::NextFrame();
  }
}

void PushWaitForEndOfFrame(lua_State* L) { lua_pushlightuserdata(L, const_cast<char*>(&kEndOfFrame)); }

}  // namespace Runtime
