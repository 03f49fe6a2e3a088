#include <gtest/gtest.h>

#include <vector>

#include "boot/AppMain.h"
#include "engine/engine.h"
#include "lua/host/LuaEngine.h"
#include "resources/AssetBundleManager.h"
#include "support/boot_outcomes.h"
#include "support/engine_fixture.h"
#include "upgrade/ResUpgrade.h"

namespace Runtime {
namespace {

using Kind = BootOutcome::Kind;

class BootOutcomeTest : public testsupport::EngineTest {
 protected:
  BootOutcomeTest() { AssetBundleManager::Reset(); }
  ~BootOutcomeTest() override { AssetBundleManager::Reset(); }

  const std::vector<BootOutcome>& outcomes() const { return record_.outcomes(); }

  testsupport::BootOutcomeRecord record_;
  bool luaReadyAtEntry_ = false;
  BootOutcomeListener entry_{[this](const BootOutcome& outcome) {
    if (outcome.kind == Kind::EnteredGame) luaReadyAtEntry_ = LuaEngine::LuaEnv() != nullptr;
  }};
};

TEST_F(BootOutcomeTest, TheGameIsEnteredByTheLuaBootRoutineNotByTheAppObjectsArrival) {
  auto upgrade = engine::GameObject::Create("Upgrade")->AddComponent<ResUpgrade>();
  upgrade->EnterGame();
  ASSERT_NE(engine().world().Find("AppMain"), nullptr);
  EXPECT_TRUE(outcomes().empty()) << "the app object exists, but nothing has started yet";
  engine::DestroyImmediate(upgrade->gameObject());  // its own flow is not under test
  // AppMain starts: the manifest preload (which finds no manifest here), then the Lua boot routine's
  // first step.
  SettleUntil([&] { return !outcomes().empty(); });
  EXPECT_EQ(outcomes(), (std::vector<BootOutcome>{{Kind::EnteredGame, ""}}));
  EXPECT_TRUE(luaReadyAtEntry_);
  Frames(3);
  EXPECT_EQ(outcomes().size(), 1u) << "reported once";
}

TEST_F(BootOutcomeTest, AHandOverToAnEndActionEntersNoGame) {
  auto upgrade = engine::GameObject::Create("Upgrade")->AddComponent<ResUpgrade>();
  upgrade->endAction([] {});
  upgrade->EnterGame();
  engine::DestroyImmediate(upgrade->gameObject());
  Frames(3);
  EXPECT_TRUE(outcomes().empty());
}

TEST_F(BootOutcomeTest, ABrokenConfigurationReportsQuit) {
  testsupport::WriteFile(resources_ / "appconfig.json", "{");
  engine::GameObject::Create("Upgrade")->AddComponent<ResUpgrade>();
  Frame();
  EXPECT_EQ(outcomes(), (std::vector<BootOutcome>{{Kind::Quit, ""}}));
  EXPECT_TRUE(engine().app().quitRequested());
}

}  // namespace
}  // namespace Runtime
