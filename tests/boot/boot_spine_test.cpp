#include <gtest/gtest.h>

#include <lua.hpp>

#include "boot/AppConfiguration.h"
#include "boot/AppMain.h"
#include "boot/ScreenClickEffect.h"
#include "boot/SplashController.h"
#include "engine/engine.h"
#include "engine/graphic.h"
#include "engine/log.h"
#include "lua/host/LuaEngine.h"
#include "resources/AssetBundleManager.h"
#include "resources/ResourceModule.h"
#include "support/engine_fixture.h"
#include "support/lua_events.h"
#include "upgrade/ResUpgrade.h"

namespace Runtime {
namespace {

class Registered : public Pattern::MonoSingleton<Registered> {};

class BootSpineTest : public testsupport::EngineTest {
 protected:
  BootSpineTest() { AssetBundleManager::Reset(); }
  ~BootSpineTest() override { AssetBundleManager::Reset(); }
};

using testsupport::LuaEvents;

TEST_F(BootSpineTest, MonoSingletonRegistersTheFirstLiveComponentOnly) {
  auto first = engine::GameObject::Create("a")->AddComponent<Registered>();
  auto second = engine::GameObject::Create("b")->AddComponent<Registered>();
  EXPECT_EQ(Registered::Instance().get(), first);
  EXPECT_TRUE(engine::IsAlive(second)) << "the later one stays alive, unregistered";
  engine::DestroyImmediate(second);
  auto bare = Registered::Instance();
  EXPECT_NE(bare.get(), first) << "destroying any member of the family empties the slot";
  EXPECT_FALSE(engine::IsAlive(bare.get()));
}

TEST_F(BootSpineTest, MonoSingletonWithNothingRegisteredMakesAFreshBareInstanceEachTime) {
  auto one = Registered::Instance();
  auto two = Registered::Instance();
  EXPECT_NE(one, two);
  EXPECT_EQ(one->gameObject(), nullptr);
  auto live = engine::GameObject::Create("late")->AddComponent<Registered>();
  EXPECT_EQ(Registered::Instance().get(), live) << "a bare instance never blocks registration";
}

TEST_F(BootSpineTest, QuittingEmptiesTheSlot) {
  auto live = engine::GameObject::Create("a")->AddComponent<Registered>();
  engine().app().Quit();
  engine().Run(0, 1);
  EXPECT_NE(Registered::Instance().get(), live);
}

TEST_F(BootSpineTest, AppMainTakesNoSlotAndItsDestructionClearsNone) {
  auto module = engine::GameObject::Create("m")->AddComponent<ResourceModule>();
  auto appMain = engine::GameObject::Create("AppMain")->AddComponent<AppMain>();
  EXPECT_NE(Pattern::MonoSingleton<engine::Component>::Instance().get(), appMain);
  engine::DestroyImmediate(appMain);
  EXPECT_EQ(ResourceModule::Instance().get(), module);
}

TEST_F(BootSpineTest, SplashFadesTheLogoInOverTwoSecondsThenLoadsUpgrade) {
  bool upgradeLoaded = false;
  engine().world().RegisterScene("Upgrade", [&] { upgradeLoaded = true; });
  auto logo = engine::GameObject::Create("logo")->AddComponent<engine::Image>();
  auto splash = engine::GameObject::Create("splash")->AddComponent<SplashController>();
  splash->logo = logo;
  Frame(0);
  EXPECT_EQ(logo->color(), (engine::Color{1, 1, 1, 0}));
  Frame(1.0);
  EXPECT_GT(logo->color().a, 0.0f);
  EXPECT_LT(logo->color().a, 1.0f);
  EXPECT_FALSE(upgradeLoaded);
  engine::Ref<engine::Image> logoRef(logo);
  Frame(0.99);
  EXPECT_GT(logo->color().a, 0.99f);
  EXPECT_FALSE(upgradeLoaded);
  Frame(0.02);
  EXPECT_TRUE(upgradeLoaded);
  EXPECT_FALSE(logoRef) << "the splash scene was replaced";
  EXPECT_EQ(engine().world().activeScene().name(), "Upgrade");
}

TEST_F(BootSpineTest, EnterGameWithAnEndActionCallsItAndCreatesNoAppMain) {
  auto upgrade = engine::GameObject::Create("Upgrade")->AddComponent<ResUpgrade>();
  int called = 0;
  upgrade->endAction([&] { ++called; });
  upgrade->EnterGame();
  EXPECT_EQ(called, 1);
  EXPECT_EQ(engine().world().Find("AppMain"), nullptr);
}

TEST_F(BootSpineTest, EnterGameCreatesTheKeptAppObjectWithItsThreeComponentsInOrder) {
  engine().world().RegisterScene("Next", [] {});
  auto upgrade = engine::GameObject::Create("Upgrade")->AddComponent<ResUpgrade>();
  upgrade->EnterGame();
  auto appMain = engine().world().Find("AppMain");
  ASSERT_NE(appMain, nullptr);
  const auto& components = appMain->components();
  ASSERT_EQ(components.size(), 3u);
  EXPECT_NE(dynamic_cast<AppMain*>(components[0].get()), nullptr);
  EXPECT_NE(dynamic_cast<ResourceModule*>(components[1].get()), nullptr);
  EXPECT_NE(dynamic_cast<ScreenClickEffect*>(components[2].get()), nullptr);
  EXPECT_EQ(ResourceModule::Instance().get(), components[1].get());
  engine().world().LoadScene("Next");
  Frame();
  EXPECT_EQ(engine().world().Find("AppMain"), appMain) << "survives scene loads";
}

TEST_F(BootSpineTest, LowMemoryIsForwardedOnlyOncePreloadHasStartedLua) {
  auto appMain = engine::GameObject::Create("AppMain")->AddComponent<AppMain>();
  // Start: the manifest preload (which finds no manifest here), then the Lua start up to the
  // hand-over's one-frame wait.
  ASSERT_TRUE(SettleUntil([] { return LuaEngine::LuaEnv() != nullptr; }));
  testsupport::RecordLuaEvents();
  engine().app().NotifyLowMemory();
  EXPECT_TRUE(LuaEvents().empty()) << "the handler is registered only after the Lua start";
  // The Lua start goes on (the script bundle, in the bundle mode, and the entry script) until the
  // handler is registered at its end.
  for (int frames = 0; LuaEvents().empty() && frames < 10; ++frames) {
    Frame();
    engine().app().NotifyLowMemory();
  }
  appMain->OnOpenURL("game://room/7");
  EXPECT_EQ(LuaEvents(),
            (std::vector<std::string>{"E_Sys_LowMemoryWarning|", "E_Sys_OpenURL|game://room/7"}));
  engine::DestroyImmediate(appMain->gameObject());
  engine().app().NotifyLowMemory();
  EXPECT_EQ(LuaEvents().size(), 2u) << "destruction unregisters the low-memory handler";
}

TEST_F(BootSpineTest, ABrokenConfigurationIsLoggedAndEndsTheRunInsteadOfHanging) {
  engine::LogCapture log;
  testsupport::WriteFile(resources_ / "appconfig.json", "{");
  engine::GameObject::Create("Upgrade")->AddComponent<ResUpgrade>();
  Frame();
  EXPECT_TRUE(log.Contains("appconfig.json: not valid JSON"));
  EXPECT_TRUE(engine().app().quitRequested());
}

}  // namespace
}  // namespace Runtime
