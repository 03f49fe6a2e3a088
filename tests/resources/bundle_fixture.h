#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "boot/AppConfiguration.h"
#include "engine/bundle_writer.h"
#include "engine/dependency_table.h"
#include "engine/routine_host.h"
#include "engine/text_asset.h"
#include "engine/type_registry.h"
#include "resources/AssetBundleManager.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

namespace Runtime::testbundles {

// A fresh resource system per test, with bundle files written where the loaders look for them.
class BundleTest : public testsupport::EngineTest {
 protected:
  BundleTest() {
    AssetBundleManager::Reset();
    UpdatesOn(false);
  }
  ~BundleTest() override { AssetBundleManager::Reset(); }

  static void UpdatesOn(bool on, const std::string& upgradeUrl = "") {
    std::string urls = upgradeUrl.empty() ? "" : R"(, "upgrade_url_list": [")" + upgradeUrl + R"("])";
    AppConfiguration::Instance().LoadFromText(
        R"({"select": 0, "configs": [{"name": "t", "is_open_upgrade": )" +
        std::string(on ? "true" : "false") + urls + "}]}");
  }

  // A bundle file named `name` with the text asset "greeting.txt" holding `text`.
  static std::string BundleBytes(const std::string& name, const std::string& text = "hello") {
    engine::BundleWriter writer(name);
    writer.Add("greeting.txt", engine::AssetKind::Text, text);
    return writer.Write();
  }
  // The platform's manifest bundle ("Android.unity3d") with each bundle's direct dependencies.
  static std::string ManifestBytes(const engine::DependencyTable& table) {
    engine::BundleWriter writer("Android.unity3d");
    writer.Add("AssetBundleManifest", engine::AssetKind::Manifest, engine::DependencyTableJson(table));
    return writer.Write();
  }

  void Ship(const std::string& name, const std::string& text = "hello") {
    testsupport::WriteFile(shipped_ / name, BundleBytes(name, text));
  }
  // Ships the manifest bundle and every bundle it names, then preloads the manifest.
  void ShipWithManifest(const engine::DependencyTable& table) {
    testsupport::WriteFile(shipped_ / "Android.unity3d", ManifestBytes(table));
    for (const auto& [bundle, dependencies] : table) {
      Ship(bundle);
      for (const auto& dependency : dependencies) Ship(dependency);
    }
    engine::RoutineHost preload;
    bool done = false;
    auto run = [&]() -> engine::Routine {
      co_await AssetBundleManager::PreloadManifest();
      done = true;
    };
    preload.StartCoroutine(run());
    ASSERT_TRUE(SettleUntil([&] { return done; }));
    ASSERT_TRUE(AssetBundleLoader::assetBundleManifest());
  }

  bool Completes(const ResLoader& loader) {
    return SettleUntil([&] { return loader.IsCompleted(); });
  }

  static const engine::Type& TextType() { return *engine::TypeRegistry::Instance().Of<engine::TextAsset>(); }
  // The text of the bundle's "greeting.txt", or "absent".
  static std::string Greeting(const AssetBundleLoader& loader) {
    auto* bundle = loader.LoadedAssetBundle().get();
    auto text = bundle ? bundle->LoadAsset<engine::TextAsset>("greeting.txt") : nullptr;
    return text ? text->text() : "absent";
  }
};

}  // namespace Runtime::testbundles
