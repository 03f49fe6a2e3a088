#pragma once

#include <lua.hpp>

#include <string>

#include "lua/host/LuaEngine.h"
#include "support/engine_fixture.h"
#include "support/lua_eval.h"

namespace testsupport {

// A fresh engine with the host's Lua environment; `trace` is a global list the scripts note to.
class LuaComponentTest : public EngineTest {
 protected:
  LuaComponentTest() {
    Runtime::LuaEngine::Reset();
    Runtime::LuaEngine::InitLuaEnv();
    LuaExec(L(), "trace = {} function note(what) trace[#trace + 1] = what end");
  }
  ~LuaComponentTest() override { Runtime::LuaEngine::Reset(); }

  lua_State* L() { return Runtime::LuaEngine::LuaEnv(); }
  // The notes so far, comma separated; cleared.
  std::string Trace() {
    auto text = LuaEval<std::string>(L(), "local t = table.concat(trace, ',') trace = {} return t");
    return text.value_or("");
  }
};

}  // namespace testsupport
