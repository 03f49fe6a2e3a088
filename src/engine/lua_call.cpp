#include "engine/lua_call.h"

#include "engine/log.h"

namespace engine {
namespace {

// The message handler: runs where the error was raised, while its stack is still there.
int AddTraceback(lua_State* L) {
  const char* message = lua_tostring(L, 1);
  if (!message) {
    if (luaL_callmeta(L, 1, "__tostring") && lua_type(L, -1) == LUA_TSTRING) {
      message = lua_tostring(L, -1);
    } else {
      message = lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, 1));
    }
  }
  luaL_traceback(L, L, message, 1);
  return 1;
}

bool IsLuaStatus(int status) { return status >= LUA_YIELD && status <= LUA_ERRERR; }

}  // namespace

void LuaPushTraceback(lua_State* L) { lua_pushcfunction(L, AddTraceback); }

std::optional<std::string> LuaTryCallAbove(lua_State* L, int handler, int nargs, int nresults) {
  int status = lua_pcall(L, nargs, nresults, handler);
  if (status == LUA_OK) {
    // Without results the handler is the top: dropping it moves nothing.
    if (nresults == 0) {
      lua_settop(L, handler - 1);
    } else {
      lua_remove(L, handler);
    }
    return std::nullopt;
  }
  std::string message;
  if (!IsLuaStatus(status)) {
    // A foreign exception crossed Lua frames: there is no error object to read.
    message = "a C++ exception crossed a Lua call";
  } else if (const char* text = lua_tostring(L, -1)) {
    message = text;
  } else {
    message = std::string("(error object is a ") + luaL_typename(L, -1) + " value)";
  }
  lua_settop(L, handler - 1);
  return message;
}

std::optional<std::string> LuaTryCall(lua_State* L, int nargs, int nresults) {
  int handler = lua_gettop(L) - nargs;
  LuaPushTraceback(L);
  lua_insert(L, handler);
  return LuaTryCallAbove(L, handler, nargs, nresults);
}

bool LuaCall(lua_State* L, int nargs, int nresults, std::string_view what) {
  auto error = LuaTryCall(L, nargs, nresults);
  if (!error) return true;
  Log::Error(std::string(what) + " failed: " + *error);
  return false;
}

bool LuaCallAbove(lua_State* L, int handler, int nargs, int nresults, std::string_view what) {
  auto error = LuaTryCallAbove(L, handler, nargs, nresults);
  if (!error) return true;
  Log::Error(std::string(what) + " failed: " + *error);
  return false;
}

}  // namespace engine
