#include <gtest/gtest.h>

#include <lua.hpp>

#include "engine/log.h"
#include "lua/components/LuaBehaviour.h"
#include "lua/host/LuaEngine.h"
#include "lua/host/lua_engine_fixture.h"
#include "support/boot_outcomes.h"
#include "support/bundle_files.h"
#include "support/lua_eval.h"

namespace Runtime {
namespace {

using Kind = BootOutcome::Kind;
using testsupport::LuaEval;
using testsupport::LuaExec;

class LuaBootTest : public testsupport::LuaHostTest {
 protected:
  // Starts the boot routine as the app object does; the game starts on the next frame.
  void Boot() {
    engine::GameObject::Create("AppMain")->AddComponent<engine::Component>()->StartCoroutine(
        LuaEngine::Initilize());
  }
  void ShipScriptBundle(const std::string& mainBytes) {
    testsupport::WriteFile(
        shipped_ / "lua_scripts.unity3d",
        testsupport::MakeBundle("lua_scripts.unity3d", {{"Assets/Scripts/LuaScripts/main.lua.bytes",
                                                         engine::AssetKind::Text, mainBytes}}));
  }
  engine::Ref<engine::GameObject> LuaMain() { return engine().world().Find("LuaMain"); }

  testsupport::BootOutcomeRecord outcomes_;
};

constexpr const char* kMain = R"(
  _G.trace = {}
  local function note(what) trace[#trace + 1] = what end
  note("compiled with self " .. type(self))
  function awake() note("awake") end
  function start() note("start") end
  function update() note("update") end
)";

TEST_F(LuaBootTest, LocalModeRunsMainOnLuaMainAfterTheHandOver) {
  WriteScript("Assets/Scripts/LuaScripts/", "main", kMain);
  Boot();
  EXPECT_EQ(outcomes_.outcomes(), (std::vector<BootOutcome>{{Kind::EnteredGame, ""}}));
  EXPECT_FALSE(LuaMain()) << "the game starts on the frame after the hand-over";
  Frame();
  ASSERT_TRUE(LuaMain());
  EXPECT_TRUE(LuaMain()->activeSelf());
  EXPECT_TRUE(LuaMain()->GetComponent<LuaBehaviour>());
  Frame();
  EXPECT_EQ(LuaEval<std::string>(LuaEngine::LuaEnv(), "return table.concat(trace, ',')"),
            "compiled with self userdata,awake,start,update");
  EXPECT_EQ(LuaEval<std::string>(LuaEngine::LuaEnv(), "return type(update)"), "nil")
      << "the script's own names stay in its environment";
}

TEST_F(LuaBootTest, BundleModeRunsAProtectedMainFromTheScriptBundle) {
  SetLoadMode(ResLoadMode::AssetBundle);
  ShipScriptBundle(Protect("_G.ran = 'protected main'"));
  Boot();
  EXPECT_FALSE(LuaMain()) << "the bundle loads on later frames";
  ASSERT_TRUE(SettleUntil([&] { return static_cast<bool>(LuaMain()); }));
  EXPECT_EQ(LuaEval<std::string>(LuaEngine::LuaEnv(), "return ran"), "protected main");
}

TEST_F(LuaBootTest, AMissingScriptBundleIsLoggedAndNoGameStarts) {
  SetLoadMode(ResLoadMode::AssetBundle);
  engine::LogCapture log;
  Boot();
  SettleUntil([&] { return outcomes_.outcomes().size() > 1; });
  ASSERT_EQ(outcomes_.outcomes().size(), 2u);
  EXPECT_EQ(outcomes_.outcomes()[1].kind, Kind::GameFailed);
  EXPECT_NE(outcomes_.outcomes()[1].detail.find("lua_scripts.unity3d"), std::string::npos)
      << outcomes_.outcomes()[1].detail;
  auto errors = log.Texts(engine::LogLevel::Error);
  EXPECT_NE(std::find(errors.begin(), errors.end(), outcomes_.outcomes()[1].detail), errors.end());
  Frames(3);
  EXPECT_FALSE(LuaMain());
}

TEST_F(LuaBootTest, AMainThatFailsToCompileOrRunIsTheGameFailing) {
  struct Case {
    const char* script;
    const char* error;
  } cases[] = {
      {"x = (", "[string \"LuaScript\"]:2: unexpected symbol near <eof>"},
      {"local t = nil\nlocal n = t.field",
       "[string \"LuaScript\"]:3: attempt to index a nil value (local 't')"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    engine::Engine::Reset(testsupport::TestEngineOptions(dir_.path(), clock_));
    testsupport::BootOutcomeRecord outcomes;
    WriteScript("Assets/Scripts/LuaScripts/", "main",
                "function awake() _G.awoke = true end\n" + std::string(c.script));
    engine::LogCapture log;
    Boot();
    Frame();
    ASSERT_EQ(outcomes.outcomes().size(), 2u);
    EXPECT_EQ(outcomes.outcomes()[1].kind, Kind::GameFailed);
    EXPECT_EQ(outcomes.outcomes()[1].detail.rfind(c.error, 0), 0u) << outcomes.outcomes()[1].detail;
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u) << "the engine logs the failed creation";
    EXPECT_EQ(LuaEval<bool>(LuaEngine::LuaEnv(), "return awoke == nil"), true)
        << "no hooks after the failure";
  }
}

TEST_F(LuaBootTest, AMissingMainRunsAnEmptyScript) {
  engine::LogCapture log;
  Boot();
  Frame();
  ASSERT_TRUE(LuaMain());
  EXPECT_EQ(outcomes_.outcomes(), (std::vector<BootOutcome>{{Kind::EnteredGame, ""}}));
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

TEST_F(LuaBootTest, TheFirstHandlerFoundStaysCached) {
  LuaEngine::InitLuaEnv();
  lua_State* L = LuaEngine::LuaEnv();
  LuaExec(L, "got = {}");
  LuaEngine::FireEvent("E_Sys_OpenURL", "before");
  LuaExec(L, "function on_handle_internal_event(name, p) got[#got + 1] = 'first ' .. p end");
  LuaEngine::FireEvent("E_Sys_OpenURL", "one");
  LuaExec(L, "function on_handle_internal_event(name, p) got[#got + 1] = 'second ' .. p end");
  LuaEngine::FireEvent("E_Sys_OpenURL", "two");
  EXPECT_EQ(LuaEval<std::string>(L, "return table.concat(got, ',')"), "first one,first two");
}

}  // namespace
}  // namespace Runtime
