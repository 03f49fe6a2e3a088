#pragma once

#include <lua.hpp>

#include <optional>
#include <string>

#include "support/engine_fixture.h"
#include "support/lua_eval.h"

namespace engine {

using testsupport::DestructorProbe;

// A fresh engine whose Lua state is open with the standard libraries.
class LuaTest : public testsupport::EngineTest {
 protected:
  LuaTest() : L(engine().lua().Open()) { luaL_openlibs(L); }

  template <class T>
  std::optional<T> Eval(const std::string& code) {
    return testsupport::LuaEval<T>(L, code);
  }
  void Exec(const std::string& code) { testsupport::LuaExec(L, code); }
  // Sets a global to the value on top of the stack.
  void SetGlobal(const char* name) { lua_setglobal(L, name); }

  lua_State* L;
};

}  // namespace engine
