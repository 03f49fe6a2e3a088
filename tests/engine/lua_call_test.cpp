#include "engine/lua_call.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/log.h"
#include "lua_fixture.h"

namespace engine {
namespace {

using LuaCallTest = LuaTest;

TEST_F(LuaCallTest, ErrorInACalledFunctionIsLoggedWithItsTraceback) {
  Exec(R"(
    function inner() error("bad thing") end
    function outer() inner() end
  )");
  LogCapture log;
  lua_getglobal(L, "outer");
  EXPECT_FALSE(LuaCall(L, 0, 0, "outer"));
  auto errors = log.Texts(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("outer failed: [string \"", 0), 0u) << errors[0];
  EXPECT_NE(errors[0].find("bad thing\nstack traceback:"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("in function 'inner'"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("in function 'outer'"), std::string::npos) << errors[0];
  EXPECT_EQ(lua_gettop(L), 0) << "nothing is left on the stack";
}

TEST_F(LuaCallTest, ErrorValuesThatAreNotTextsAreDescribed) {
  struct Case {
    const char* raise;
    const char* message;
  } cases[] = {
      {"error({})", "(error object is a table value)"},
      {"error(setmetatable({}, {__tostring = function() return 'dealer left' end}))", "dealer left"},
      {"error(42)", "42"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.raise);
    luaL_loadstring(L, c.raise);
    auto error = LuaTryCall(L, 0, 0);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->rfind(std::string(c.message) + "\nstack traceback:", 0), 0u) << *error;
  }
}

int ThrowsPastTheBoundary(lua_State*) { throw std::runtime_error("unguarded"); }

TEST_F(LuaCallTest, ExceptionFromAFunctionOutsideTheBoundaryFailsTheCallAndLeavesTheStateUsable) {
  lua_pushinteger(L, 7);
  lua_pushcfunction(L, ThrowsPastTheBoundary);
  lua_pushinteger(L, 1);
  EXPECT_EQ(LuaTryCall(L, 1, 1), "a C++ exception crossed a Lua call");
  ASSERT_EQ(lua_gettop(L), 1);
  EXPECT_EQ(lua_tointeger(L, 1), 7);
  EXPECT_EQ(Eval<int>("return 1 + 1"), 2);
}

TEST_F(LuaCallTest, SuccessLeavesTheResultsInPlaceOfTheFunctionAndArguments) {
  lua_pushinteger(L, 7);  // the caller's own value stays below
  Exec("function divmod(a, b) return a // b, a % b end");
  lua_getglobal(L, "divmod");
  lua_pushinteger(L, 17);
  lua_pushinteger(L, 5);
  EXPECT_TRUE(LuaCall(L, 2, 2, "divmod"));
  ASSERT_EQ(lua_gettop(L), 3);
  EXPECT_EQ(lua_tointeger(L, 1), 7);
  EXPECT_EQ(lua_tointeger(L, 2), 3);
  EXPECT_EQ(lua_tointeger(L, 3), 2);
}

}  // namespace
}  // namespace engine
