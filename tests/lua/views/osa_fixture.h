#pragma once

#include <lua.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/lua_bind/lua_convert.h"
#include "fsv_fixture.h"

namespace osatest {

// The host's Lua environment with a 400 x 300 view under the canvas, its content, and an item
// template 400 x 100 ("Item", inactive); `items(n, from)` in Lua makes n tables {i = from ...}.
class OsaTest : public fsvtest::FsvTest {
 protected:
  OsaTest() {
    itemTemplate->SetActive(false);
    Exec(R"(
      function items(count, from)
        local t = {}
        for i = from or 0, (from or 0) + count - 1 do t[#t + 1] = {i = i} end
        return t
      end
    )");
  }

  // Sets the Lua global `name` to the object.
  void Global(const char* name, engine::Object* object) {
    engine::LuaPushObject(L(), object);
    lua_setglobal(L(), name);
  }
  template <class T>
  T Eval(const std::string& code) {
    return testsupport::LuaEval<T>(L(), code).value_or(T{});
  }
  // A trace's entries.
  static std::vector<std::string> Entries(const std::string& trace) {
    std::vector<std::string> entries;
    for (size_t at = 0; at < trace.size();) {
      size_t end = std::min(trace.find(',', at), trace.size());
      entries.push_back(trace.substr(at, end - at));
      at = end + 1;
    }
    return entries;
  }
  // The error a chunk raises; empty when it runs without one.
  std::string ErrorOf(const std::string& code) {
    return Eval<std::string>("local ok, e = pcall(function() " + code +
                             " end) return ok and '' or tostring(e)");
  }

  engine::GameObject* view = Box("View", canvas, {400, 300});
  engine::GameObject* content = engine::GameObject::Create("Content", view);
  engine::GameObject* itemTemplate = Box("Item", canvas, {400, 100});
};

}  // namespace osatest
