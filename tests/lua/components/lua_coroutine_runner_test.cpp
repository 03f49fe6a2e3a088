#include "lua/components/LuaCoroutineRunner.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "lua/components/lua_component_fixture.h"

namespace Runtime {
namespace {

using testsupport::LuaEval;

class LuaCoroutineRunnerTest : public testsupport::LuaComponentTest {
 protected:
  engine::LuaRef Function(const std::string& body) {
    luaL_loadstring(L(), body.c_str());
    return engine::LuaRef::Pop(L());
  }
  engine::Ref<LuaCoroutineRunner> runner_ =
      engine::GameObject::Create("Runner")->AddComponent<LuaCoroutineRunner>();
};

TEST_F(LuaCoroutineRunnerTest, YieldsWaitForTheNextFrameOrForGameSeconds) {
  runner_->RunLuaRoutine(Function(R"(
    local name = ...
    note("first step " .. name)
    coroutine.yield()
    note("next frame")
    coroutine.yield(1.5)
    note("after 1.5 s")
  )"),
                         {}, {"tour"});
  EXPECT_EQ(Trace(), "first step tour") << "the first step runs inside the call";
  EXPECT_EQ(LuaCoroutineRunner::Running(), 1);
  Frame(0.5);
  EXPECT_EQ(Trace(), "next frame");
  Frames(2, 0.5);
  EXPECT_EQ(Trace(), "");
  Frame(0.5);
  EXPECT_EQ(Trace(), "after 1.5 s");
  EXPECT_EQ(LuaCoroutineRunner::Running(), 0);
}

TEST_F(LuaCoroutineRunnerTest, AnErrorEndsTheRoutineWithItsTraceback) {
  engine::LogCapture log;
  std::string reported;
  runner_->RunLuaRoutine(Function("coroutine.yield() local t = nil return t.x"));
  runner_->RunLuaRoutine(Function("coroutine.yield() error('told')"),
                         [&](const std::string& error) { reported = error; });
  Frame();
  EXPECT_EQ(LuaCoroutineRunner::Running(), 0);
  auto errors = log.Texts(engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(
      errors[0].rfind("LuaCoroutineRunner routine failed: [string \"coroutine.yield() local t = nil return "
                      "t.x\"]:1: attempt to index a nil value (local 't')\nstack traceback:",
                      0),
      0u)
      << errors[0];
  EXPECT_NE(reported.find("told\nstack traceback:"), std::string::npos) << reported;
}

TEST_F(LuaCoroutineRunnerTest, DestroyingTheRunnerStopsItsRoutines) {
  runner_->RunLuaRoutine(Function("while true do note('step') coroutine.yield() end"));
  Frame();
  engine::DestroyImmediate(runner_->gameObject());
  Frames(2);
  EXPECT_EQ(Trace(), "step,step");
  EXPECT_EQ(LuaCoroutineRunner::Running(), 0);
}

}  // namespace
}  // namespace Runtime
