#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/demo_setup.h"
#include "app/run_command.h"
#include "demo_run.h"
#include "engine/engine.h"
#include "engine/template_asset.h"
#include "engine/text_asset.h"
#include "resources/AssetBundleManager.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;
using Runtime::AssetBundleLoader;
using Runtime::AssetBundleManager;
using Names = std::vector<std::string>;

const engine::Type& TemplateType() { return *engine::TypeRegistry::Instance().Of<engine::TemplateAsset>(); }

// The tap effect's template, as the effect asks for it: there at once when its bundle is loaded.
engine::TemplateAsset* TapEffect() {
  auto asset = AssetBundleManager::LoadAsset("common_prefabs.unity3d", "fx_zazedad", TemplateType());
  return dynamic_cast<engine::TemplateAsset*>(asset.get());
}

// Runs the game's frames until `done` holds; false when the time runs out first.
bool RunUntil(const std::function<bool()>& done) {
  return engine::Engine::Get().Run(0, 10, done) == engine::Engine::RunEnd::Stopped;
}

// What the start-up's manifest says the login bundle depends on; "no manifest" without one.
Names LoginDependencies() {
  auto manifest = AssetBundleLoader::assetBundleManifest();
  return manifest ? manifest->GetAllDependencies("login_res.unity3d") : Names{"no manifest"};
}

class DemoBundles : public ::testing::Test {
 protected:
  // Boots the demo, then runs `game` in the engine the boot left running, as the game would go on
  // there.
  void BootThen(std::function<void()> game) {
    auto options = apptest::DemoRunOptions(demo_, dir_.path());
    options.inGame = std::move(game);
    ASSERT_EQ(app::RunApp(options).Line(), "entered game") << testsupport::ReadFile(dir_ / "log.txt");
  }

  app::DemoSetup demo_;
  testsupport::TempDir dir_;
  fs::path data_ = dir_ / "data";
};

TEST_F(DemoBundles, TheHotUpdateInstallsTheBundlesAndTheStartUpPreloadsTheirNewManifest) {
  Names dependencies;
  BootThen([&] { dependencies = LoginDependencies(); });
  EXPECT_EQ(dependencies, Names{"common_prefabs.unity3d"});
  for (const auto* name : {"Android.unity3d", "common_prefabs.unity3d", "login_res.unity3d"})
    EXPECT_TRUE(fs::is_regular_file(data_ / name)) << name;
}

TEST_F(DemoBundles, TheLoginBundleLoadsAfterItsCommonDependencyAndItsTemplatesInstantiate) {
  BootThen([&] {
    auto login = AssetBundleManager::LoadAssetBundle("login_res.unity3d");
    ASSERT_TRUE(RunUntil([&] { return login->IsCompleted(); }));
    ASSERT_TRUE(login->IsSuccess()) << login->Error().value_or("");
    ASSERT_EQ(login->depLoaders().size(), 1u);
    const auto& common = *login->depLoaders()[0];
    EXPECT_EQ(common.Url(), "common_prefabs.unity3d");
    EXPECT_TRUE(common.IsCompleted() && common.IsSuccess());

    auto* bundle = login->LoadedAssetBundle().get();
    auto panel = bundle->LoadAsset<engine::TemplateAsset>("LoginPanel");
    ASSERT_TRUE(panel);
    auto screen = panel->Instantiate();
    EXPECT_EQ(screen->name(), "LoginPanel");
    EXPECT_TRUE(screen->FindChild("BtnGuest"));
    EXPECT_FALSE(bundle->LoadAsset<engine::TextAsset>("login_tips")->text().empty());

    auto* effect = TapEffect();
    ASSERT_TRUE(effect) << "loaded as the login bundle's dependency";
    auto instance = effect->Instantiate();
    EXPECT_EQ(instance->name(), "fx_zazedad");
    EXPECT_FALSE(instance->activeSelf()) << "the effect shows itself when it plays";
    AssetBundleManager::UnloadAssetBundle(login);
  });
}

// With hot update switched off the app has what it shipped: the first manifest, which knows no
// login bundle, and the common bundle with the tap effect's template.
TEST_F(DemoBundles, WithoutTheHotUpdateTheShippedManifestAndCommonBundleServe) {
  auto file = demo_.appDir() / "resources/appconfig.json";
  auto config = nlohmann::json::parse(testsupport::ReadFile(file));
  config["configs"][0]["use_remote_config"] = false;  // so the app's own "is_open_upgrade" holds
  testsupport::WriteFile(file, config.dump());
  Names dependencies;
  bool effect = false;
  BootThen([&] {
    dependencies = LoginDependencies();
    auto common = AssetBundleManager::LoadAssetBundle("common_prefabs.unity3d");
    ASSERT_TRUE(RunUntil([&] { return common->IsCompleted(); }));
    effect = TapEffect() != nullptr;
    AssetBundleManager::UnloadAssetBundle(common);
  });
  EXPECT_EQ(dependencies, Names{});
  EXPECT_TRUE(effect);
  EXPECT_FALSE(fs::exists(data_ / "login_res.unity3d"));
}

}  // namespace
