#pragma once

#include <lua.hpp>

#include <exception>
#include <functional>
#include <string>

namespace engine {

// The one way Lua calls into C++. A binding's body runs inside LuaGuarded: a C++ exception that
// leaves it becomes a Lua error with the exception's message (catchable by pcall), so none ever
// unwinds through Lua's own frames. Lua errors raised inside the body pass through unchanged and,
// with Lua built as C++, unwind the body's frames (destructors run).

// Raises a Lua error whose value is `message`, as it stands (no position prefix).
[[noreturn]] void LuaRaise(lua_State* L, const std::string& message);

// Inside a handler: whether the exception being handled is Lua's own unwinding (an error or a
// yield on its way to the pcall or resume that waits for it), which must pass through.
bool HandlingLuaUnwind();

template <class Body>
int LuaGuarded(lua_State* L, Body&& body) {
  std::string message;
  try {
    return body();
  } catch (const std::exception& e) {
    message = e.what();
  } catch (...) {
    if (HandlingLuaUnwind()) throw;
    message = "unknown C++ exception";
  }
  // Raised outside the handler, so the exception object is gone before Lua unwinds this frame.
  LuaRaise(L, message);
}

// F as a lua_CFunction behind the boundary: lua_pushcfunction(L, LuaBinding<F>).
template <lua_CFunction F>
int LuaBinding(lua_State* L) {
  return LuaGuarded(L, [L] { return F(L); });
}

// Pushes a C++ closure as a Lua function called behind the boundary. The closure lives as long as
// the Lua function and is destroyed by Lua's collector (on the main thread).
void PushLuaClosure(lua_State* L, std::function<int(lua_State*)> body);

}  // namespace engine
