#pragma once

#include <memory>
#include <string>

#include "engine/lua_bind/lua_convert.h"
#include "engine/text_asset.h"
#include "engine/ui_fixture.h"
#include "lua/binding/LuaHostBindings.h"
#include "lua/host/LuaEngine.h"
#include "support/lua_eval.h"

namespace fsvtest {

// A cell that notes its set-up and bindings, and keeps its item's number and positions.
constexpr const char* kNotingCell = R"(
  local Cell = {}
  Cell.__index = Cell
  function Cell.new() note("new") return setmetatable({}, Cell) end
  function Cell:initialize() note("initialize", tostring(self.cell ~= nil)) end
  function Cell:updateContent(item) self.item = item.luaData.i note("content", item.luaData.name) end
  function Cell:updatePosition(normalized, localPosition) self.n, self.l = normalized, localPosition end
  return Cell
)";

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
  // Makes `view` the Lua global `name`, its Lua object the global `view`, which keeps the cells
  // that announce themselves in `nodes`; `items(count, prefix)` makes items {i = i, name = prefix .. i}.
  void ExposeView(engine::Object* view, const char* name) {
    engine::LuaPushObject(L(), view);
    lua_setglobal(L(), name);
    Exec(std::string(R"(
      nodes = {}
      view = {addNode = function(self, node) assert(self == view) nodes[#nodes + 1] = node end}
      )") +
         name + R"(:SetLuaInstance(view)
      function items(count, prefix)
        local t = {}
        for i = 0, count - 1 do t[#t + 1] = {i = i, name = prefix .. i} end
        return t
      end
    )");
  }
  int CellCount() { return testsupport::LuaEval<int>(L(), "return #nodes").value_or(-1); }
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
