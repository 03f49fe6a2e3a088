#include "engine/lua_ref.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/log.h"
#include "engine/lua_boundary.h"
#include "engine/lua_function.h"
#include "engine/object.h"
#include "lua_fixture.h"

namespace engine {
namespace {

class LuaRefTest : public LuaTest {
 protected:
  // A table seen only through the weak table `probe`, so probe[1] tells whether it is alive.
  LuaRef HoldWatchedTable() {
    Exec("probe = setmetatable({}, {__mode = 'v'}) probe[1] = {}");
    luaL_loadstring(L, "return probe[1]");
    LuaTryCall(L, 0, 1);
    return LuaRef::Pop(L);
  }
  bool WatchedTableAlive() {
    lua_gc(L, LUA_GCCOLLECT);
    return *Eval<bool>("return probe[1] ~= nil");
  }
  template <class Signature>
  LuaFunction<Signature> Function(const std::string& code, const std::string& name) {
    luaL_loadstring(L, ("return " + code).c_str());
    LuaTryCall(L, 0, 1);
    return LuaFunction<Signature>(LuaRef::Pop(L), name);
  }
};

TEST_F(LuaRefTest, HeldValueLivesUntilItsLastCopyIsDropped) {
  LuaRef first = HoldWatchedTable();
  ASSERT_TRUE(first);
  LuaRef second = first;
  first.Reset();
  EXPECT_TRUE(WatchedTableAlive());
  second.Push(L);
  EXPECT_EQ(lua_type(L, -1), LUA_TTABLE);
  lua_pop(L, 1);
  second.Reset();
  EXPECT_FALSE(WatchedTableAlive()) << "dropped on the main thread: freed at once";
}

TEST_F(LuaRefTest, DroppedOnAnotherThreadIsFreedOnTheNextFrameOnTheMainThread) {
  LuaRef held = HoldWatchedTable();
  std::thread([handle = std::move(held)]() mutable { handle.Reset(); }).join();
  EXPECT_TRUE(WatchedTableAlive()) << "the other thread must not touch Lua";
  Frame();
  EXPECT_FALSE(WatchedTableAlive());
}

TEST_F(LuaRefTest, NilGivesAnEmptyHandle) {
  lua_pushnil(L);
  LuaRef nil = LuaRef::Pop(L);
  EXPECT_FALSE(nil);
  EXPECT_FALSE(nil.Push(L));
  EXPECT_TRUE(lua_isnil(L, -1));
  lua_pop(L, 1);
  EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(LuaRefTest, EngineResetClosesTheStateAndEmptiesEveryHandle) {
  int finalized = 0;
  Engine* finalizedIn = nullptr;
  PushLuaClosure(L, [&](lua_State*) {
    ++finalized;
    finalizedIn = &Engine::Get();
    return 0;
  });
  Engine* old = &engine();
  SetGlobal("on_collect");
  Exec("keep = setmetatable({}, {__gc = function() on_collect() end})");
  LuaRef table = HoldWatchedTable();
  auto add = Function<int(int, int)>("function(a, b) return a + b end", "add");
  LuaRef droppedLater = table;

  Engine::Reset(testsupport::TestEngineOptions(dir_.path(), clock_));

  EXPECT_EQ(finalized, 1) << "the state is closed, running its finalizers";
  EXPECT_EQ(finalizedIn, old) << "finalizers run while their engine is still the current one";
  EXPECT_EQ(engine().lua().get(), nullptr);
  EXPECT_FALSE(table);
  LogCapture log;
  EXPECT_EQ(add(1, 2), std::nullopt);
  EXPECT_TRUE(log.lines().empty());
  table.Reset();
  std::thread([handle = std::move(droppedLater)]() mutable { handle.Reset(); }).join();
  Frame();
}

// Calls its Lua function when it is destroyed.
class CallsLuaOnDestroy : public Component {
 public:
  LuaFunction<void()> onDestroy;
  void OnDestroy() override { onDestroy(); }
};

TEST_F(LuaRefTest, EngineResetClosesTheStateOnlyAfterTheWorldIsDestroyed) {
  int reached = 0;
  PushLuaClosure(L, [&reached](lua_State*) {
    ++reached;
    return 0;
  });
  SetGlobal("note");
  GameObject::Create("holder")->AddComponent<CallsLuaOnDestroy>()->onDestroy =
      Function<void()>("function() note() end", "onDestroy");

  Engine::Reset(testsupport::TestEngineOptions(dir_.path(), clock_));

  EXPECT_EQ(reached, 1) << "the component's last call found its Lua state open";
}

TEST_F(LuaRefTest, TypedFunctionCalledOnAFullStackFailsWithoutTouchingIt) {
  auto add = Function<int(int, int)>("function(a, b) return a + b end", "add");
  while (lua_checkstack(L, 1)) lua_pushboolean(L, true);
  int height = lua_gettop(L);
  LogCapture log;
  EXPECT_EQ(add(1, 2), std::nullopt);
  EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"add failed: Lua stack overflow"});
  EXPECT_EQ(lua_gettop(L), height);
  lua_settop(L, 0);
  EXPECT_EQ(add(1, 2), 3);
}

TEST_F(LuaRefTest, TypedFunctionConvertsArgumentsAndResult) {
  auto mix = Function<double(double, double)>("function(a, b) return a * 0.5 + b end", "mix");
  EXPECT_EQ(mix(3.0, 1.0), 2.5);
  auto join = Function<std::string(std::string, int, bool)>(
      "function(s, n, b) return s .. n .. tostring(b) end", "join");
  EXPECT_EQ(join("hand", 7, true), "hand7true");
  auto count = Function<int()>("function() return 'many' end", "count");
  EXPECT_EQ(count(), std::nullopt) << "a result of the wrong type gives nothing";
  EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(LuaRefTest, TypedFunctionErrorIsLoggedUnderItsNameAndGivesNothing) {
  LogCapture log;
  auto fold = Function<void(std::string)>("function(s) error('cannot fold ' .. s) end", "fold");
  EXPECT_FALSE(fold("now"));
  auto errors = log.Texts(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("fold failed: ", 0), 0u) << errors[0];
  EXPECT_NE(errors[0].find("cannot fold now\nstack traceback:"), std::string::npos) << errors[0];
  auto fine = Function<void()>("function() end", "fine");
  EXPECT_TRUE(fine());
  EXPECT_EQ(lua_gettop(L), 0);
}

}  // namespace
}  // namespace engine
