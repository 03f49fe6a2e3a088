#include "engine/lua_boundary.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/log.h"
#include "lua_fixture.h"

namespace engine {
namespace {

int destroyed = 0;

int RaisesLuaError(lua_State* L) {
  DestructorProbe probe(destroyed);
  return luaL_error(L, "boom");
}

int ThrowsCppException(lua_State*) {
  DestructorProbe probe(destroyed);
  throw std::runtime_error("no such card");
}

int ThrowsNonStandardException(lua_State*) {
  DestructorProbe probe(destroyed);
  throw 52;
}

// Yields the coroutine it runs in, then, resumed, gives what it was resumed with plus one.
int ResumedPlusOne(lua_State* L, int, lua_KContext) {
  lua_pushinteger(L, luaL_checkinteger(L, -1) + 1);
  return 1;
}
int YieldsThenAddsOne(lua_State* L) {
  DestructorProbe probe(destroyed);
  return lua_yieldk(L, 0, 0, ResumedPlusOne);
}

class LuaBoundaryTest : public LuaTest {
 protected:
  LuaBoundaryTest() { destroyed = 0; }

  // The three ways a binding reaches Lua, each set as the global f.
  void PushBinding(const std::string& kind, lua_CFunction body, lua_CFunction guarded) {
    if (kind == "plain C function") {
      lua_pushcfunction(L, body);
    } else if (kind == "guarded function") {
      lua_pushcfunction(L, guarded);
    } else {
      PushLuaClosure(L, [body](lua_State* S) { return body(S); });
    }
    SetGlobal("f");
  }
};

TEST_F(LuaBoundaryTest, LuaErrorRaisedInABindingRunsTheDestructorsOfItsLocals) {
  for (const char* kind : {"plain C function", "guarded function", "closure"}) {
    SCOPED_TRACE(kind);
    destroyed = 0;
    PushBinding(kind, RaisesLuaError, LuaBinding<RaisesLuaError>);
    EXPECT_EQ(Eval<std::string>("local ok, err = pcall(f) return tostring(ok) .. '|' .. err"), "false|boom");
    EXPECT_EQ(destroyed, 1) << "Lua's error skipped the binding's frame";
  }
}

TEST_F(LuaBoundaryTest, CppExceptionInABindingIsALuaErrorWithItsMessageThatPcallCatches) {
  struct Case {
    lua_CFunction body;
    lua_CFunction guarded;
    const char* message;
  } cases[] = {
      {ThrowsCppException, LuaBinding<ThrowsCppException>, "no such card"},
      {ThrowsNonStandardException, LuaBinding<ThrowsNonStandardException>, "unknown C++ exception"},
  };
  for (const auto& c : cases) {
    for (const char* kind : {"guarded function", "closure"}) {
      SCOPED_TRACE(std::string(kind) + " " + c.message);
      destroyed = 0;
      PushBinding(kind, c.body, c.guarded);
      EXPECT_EQ(Eval<std::string>("local ok, err = pcall(f) return tostring(ok) .. '|' .. err"),
                std::string("false|") + c.message);
      EXPECT_EQ(destroyed, 1);
      EXPECT_EQ(Eval<int>("return 1 + 1"), 2) << "the state goes on after the error";
    }
  }
}

TEST_F(LuaBoundaryTest, BindingYieldsAndIsResumedThroughTheBoundary) {
  for (const char* kind : {"guarded function", "closure"}) {
    SCOPED_TRACE(kind);
    destroyed = 0;
    PushBinding(kind, YieldsThenAddsOne, LuaBinding<YieldsThenAddsOne>);
    EXPECT_EQ(Eval<std::string>(R"(
      local co = coroutine.create(function() return f() end)
      local yielded = {coroutine.resume(co)}
      local resumed = {coroutine.resume(co, 41)}
      return tostring(yielded[1]) .. coroutine.status(co) .. '|' .. tostring(resumed[1]) .. resumed[2]
    )"),
              "truedead|true42");
    EXPECT_EQ(destroyed, 1) << "the yield left the binding's frame like an error does";
  }
}

TEST_F(LuaBoundaryTest, CppExceptionNotCaughtInLuaFailsTheHostsCallWithItsMessage) {
  LogCapture log;
  PushBinding("guarded function", ThrowsCppException, LuaBinding<ThrowsCppException>);
  lua_getglobal(L, "f");
  EXPECT_FALSE(LuaCall(L, 0, 0, "deal"));
  ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
  EXPECT_EQ(log.Texts(LogLevel::Error)[0].rfind("deal failed: no such card\nstack traceback:", 0), 0u)
      << log.Texts(LogLevel::Error)[0];
  EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(LuaBoundaryTest, ClosureLivesAsLongAsItsLuaFunction) {
  int calls = 0;
  int released = 0;
  auto counter = std::make_shared<DestructorProbe>(released);
  PushLuaClosure(L, [&calls, counter](lua_State* S) {
    lua_pushinteger(S, ++calls + luaL_checkinteger(S, 1));
    return 1;
  });
  SetGlobal("add_calls");
  counter.reset();
  EXPECT_EQ(Eval<int>("return add_calls(10) + add_calls(10)"), 23);
  EXPECT_EQ(released, 0);
  Exec("add_calls = nil collectgarbage()");
  EXPECT_EQ(released, 1) << "the collector frees the closure and what it captured";
}

TEST_F(LuaBoundaryTest, ClosureCalledByAFinalizerAfterItWasCollectedFailsWithoutTouchingIt) {
  // Finalizers run newest first when the state closes: f is collected, then the table's
  // finalizer calls it and reports what happened through report, which goes last.
  std::string reported;
  PushLuaClosure(L, [&reported](lua_State* S) {
    reported = luaL_checkstring(S, 1);
    return 0;
  });
  SetGlobal("report");
  Exec("keep = setmetatable({}, {__gc = function() report(select(2, pcall(f))) end})");
  auto held = std::make_shared<std::string>("alive");
  PushLuaClosure(L, [held](lua_State* S) {
    lua_pushstring(S, held->c_str());
    return 1;
  });
  SetGlobal("f");
  held.reset();
  EXPECT_EQ(Eval<std::string>("return f()"), "alive");

  engine().lua().Close();

  EXPECT_EQ(reported, "host function called after it was collected");
}

TEST_F(LuaBoundaryTest, ClosuresMetatableIsHiddenFromLua) {
  PushLuaClosure(L, [](lua_State*) { return 0; });
  SetGlobal("f");
  EXPECT_EQ(Eval<std::string>("return tostring(getmetatable(select(2, debug.getupvalue(f, 1))))"), "false");
}

}  // namespace
}  // namespace engine
