#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "boot/AppConfiguration.h"
#include "download/Crc.h"
#include "download/Zip.h"
#include "engine/text.h"
#include "engine/web_client.h"
#include "upgrade/ResUpgrade.h"
#include "upgrade/version_fixture.h"

// The retry window is built from the dialog templates once the dialogs are there.
#if __has_include("upgrade/UpgradeScene.h")
#include "upgrade/UpgradeScene.h"
#define CARDSHELL_PACK_TEST_DIALOGS 1
#endif

namespace testsupport {

// An upgrade controller on a fresh engine, without its flow (the tests start the pack routines
// themselves), installed at version 1.0.3, with helpers to build packs and remote manifests.
class PackTest : public VersionTest {
 protected:
  // The controller without the flow that its start would run.
  class Upgrade : public Runtime::ResUpgrade {
   public:
    void Start() override {}
  };

  static constexpr const char* kPackName = "1.0.3_1.0.7.zip";

  PackTest() {
#ifdef CARDSHELL_PACK_TEST_DIALOGS
    std::filesystem::create_directories(resources_ / "GameUpgrade");
    std::filesystem::copy_file(
        std::filesystem::path(CARDSHELL_SOURCE_DIR) / "demo/resources/GameUpgrade/UpdateErrorTip.json",
        resources_ / "GameUpgrade/UpdateErrorTip.json");
    Runtime::RegisterUpgradeComponents();
#endif
    engine::GameObject::Create("Canvas");
    engine().settings().SetInt(Runtime::ResUpgrade::ReportBootUpEvent_SwitchKey, 0);
    BuiltIn(Manifest("1.0.3"));
    Downloaded(Manifest("1.0.3"));
    WriteFile(persistent_ / "old.txt", "old");
    Run(Runtime::VersionManager::LoadLocalVersionInfo());
    auto object = engine::GameObject::Create("Upgrade");
    upgrade_ = object->AddComponent<Upgrade>();
    upgrade_->textProgressInfo = object->AddComponent<engine::Text>();
    UpgradeUrls({});
  }

  // The current configuration with these upgrade addresses, the first selected.
  static void UpgradeUrls(const std::vector<std::string>& urls) {
    nlohmann::json config = {{"name", "dev"}, {"upgrade_url_list", urls}};
    nlohmann::json root = {{"select", 0}, {"configs", {config}}};
    Runtime::AppConfiguration::Instance().LoadFromText(root.dump());
  }
  static std::int32_t SelectedUrl() {
    return Runtime::AppConfiguration::Instance().Current().selectUpgradeUrlIndex;
  }

  // The remote manifest at 1.0.7; `assets` lists the pack entries.
  static void Remote(std::vector<Runtime::AssetObj> assets, const std::string& resVer = "1.0.7") {
    auto remote = std::make_shared<Runtime::VersionInfoObj>();
    remote->appVer = "1.0.0";
    remote->resVer = resVer;
    remote->lowestResVer = "1.0.0";
    remote->sentientResVer = "1.0.0";
    remote->assets = std::move(assets);
    Runtime::VersionManager::remoteVersionInfo(remote);
  }

  // A zip of `files` (entry name to content; "dir/name" puts a file in a folder). Entries go in
  // the order given.
  std::filesystem::path MakePack(const std::filesystem::path& zipPath,
                                 const std::vector<std::pair<std::string, std::string>>& files) {
    TempDir source;
    std::filesystem::create_directories(zipPath.parent_path());
    Runtime::Zip zip;
    zip.Open(zipPath.string());
    for (const auto& [entry, content] : files) {
      auto file = source / entry;
      std::filesystem::create_directories(file.parent_path());
      WriteFile(file, content);
      auto slash = entry.rfind('/');
      zip.AddFile(file.string(), slash == std::string::npos ? "" : entry.substr(0, slash + 1));
    }
    zip.Close();
    return zipPath;
  }
  // The usual pack: the new manifest and two resources.
  std::vector<std::pair<std::string, std::string>> NextFiles() const {
    return {{"version.json", Manifest("1.0.7")}, {"a.bundle", "new a"}, {"b.bundle", "new b"}};
  }
  static Runtime::AssetObj EntryFor(const std::filesystem::path& pack) {
    return {pack.filename().string(), Runtime::Crc::Crc32FromFile(pack.string()),
            static_cast<std::int64_t>(std::filesystem::file_size(pack))};
  }

  std::filesystem::path Staged(const std::string& name = kPackName) const {
    return persistent_ / "Temp" / name;
  }

  // Starts the pack download and install and runs frames, moving the clock by `dt` each frame
  // and waiting on the sockets between them, until it ends; false when it does not end in time.
  bool Download(double dt = 0) {
    auto handle = upgrade_->StartCoroutine(upgrade_->DownLoadRes("Android"));
    return Pump([&] { return handle.IsDone(); }, dt);
  }
  bool Pump(const std::function<bool()>& done, double dt = 0, int maxFrames = 20000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Frame(dt);
      engine::WebClient::Get().Wait(0.002);
    }
    return done();
  }

  // The text of the retry window when one was shown: a text control showing it, or its log line
  // when the window cannot be built.
  bool RetryWindowShows(const std::string& text) const {
    for (auto& control : engine::Engine::Get().world().FindObjectsOfType<engine::Text>())
      if (control->text() == text) return true;
    return log_.Contains(text);
  }

  // The files directly in the persistent directory, by name, with their content.
  std::map<std::string, std::string> Installed() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(persistent_))
      if (entry.is_regular_file()) files[entry.path().filename().string()] = ReadFile(entry.path());
    return files;
  }

  Upgrade* upgrade_ = nullptr;
};

}  // namespace testsupport
