#pragma once

#include <memory>
#include <string>

#include "engine/text_asset.h"
#include "engine/ui_fixture.h"
#include "lua/binding/LuaHostBindings.h"
#include "lua/host/LuaEngine.h"
#include "support/lua_eval.h"

namespace fsvtest {

// A fresh engine with the host's bound Lua environment and a 1000 x 1000 canvas; `trace` is a
// global list the scripts note to.
class FsvTest : public engine::UiTest {
 protected:
  FsvTest() {
    Runtime::RegisterLuaHostBindings();
    Runtime::LuaEngine::Reset();
    Runtime::LuaEngine::InitLuaEnv();
    Exec("trace = {} function note(...) trace[#trace + 1] = table.concat({...}, ' ') end");
  }
  ~FsvTest() override { Runtime::LuaEngine::Reset(); }

  lua_State* L() { return Runtime::LuaEngine::LuaEnv(); }
  void Exec(const std::string& code) { testsupport::LuaExec(L(), code); }
  // The notes so far, comma separated; cleared.
  std::string Trace() {
    auto text =
        testsupport::LuaEval<std::string>(L(), "local t = table.concat(trace, ',') trace = {} return t");
    return text.value_or("");
  }
  // A plain cell script, kept alive by the test.
  engine::TextAsset* Script(const std::string& text) {
    scripts_.push_back(
        std::make_shared<engine::TextAsset>("cell.lua", std::make_shared<const std::string>(text)));
    return scripts_.back().get();
  }

 private:
  std::vector<std::shared_ptr<engine::TextAsset>> scripts_;
};

}  // namespace fsvtest
