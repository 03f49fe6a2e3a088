#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "boot/AppConfiguration.h"
#include "engine/engine.h"
#include "engine/java_object.h"
#include "engine/log.h"
#include "engine/text.h"
#include "localization/LocalizationManager.h"
#include "localization/mo_fixtures.h"
#include "support/boot_outcomes.h"
#include "support/network_frames.h"
#include "support/nginx.h"
#include "support/small_fs.h"
#include "upgrade/ResUpgrade.h"
#include "upgrade/UpdateErrorTip.h"
#include "upgrade/UpdateTip.h"
#include "upgrade/VersionManager.h"
#include "upgrade/dialog_fixture.h"

namespace Runtime {
namespace {

using engine::LogLevel;
using nlohmann::json;
using testsupport::WriteFile;

engine::JavaClass Host() { return engine::JavaClass("com.cardshell.host.HostControl"); }

std::string Manifest(const std::string& resVer, const std::string& lowest = "1.0.0",
                     const std::string& sentient = "1.0.0") {
  return json{{"appVer", "1.0.0"},
              {"resVer", resVer},
              {"lowestResVer", lowest},
              {"sentientResVer", sentient},
              {"assets", json::array({{{"name", "1.0.0_" + resVer + ".zip"}, {"crc", 0}, {"size", 3145728}},
                                      {{"name", "a.txt"}, {"crc", 0}, {"size", 1048576}}})}}
      .dump();
}

// The upgrade scene booting an app (app id 1001, resources 1.0.0, language "en" chosen earlier)
// against nginx: the configuration service under /cfg, the resource server under /cdn with an
// English catalogue that translates the store dialog's title.
class UpgradeFlowTest : public testsupport::DialogTest {
 protected:
  UpgradeFlowTest() {
    VersionManager::Reset();
    LocalizationManager::Instance().SetLanguageInfo("");
    AppConfiguration::Instance().Remote() = AppRemoteConfiguration();
    Host().CallStatic("reset");
    engine().settings().SetString(LocalizationManager::KEY_FIRST_LANGUAGE, "en");
    engine().settings().SetInt(ResUpgrade::ReportBootUpEvent_SwitchKey, 0);
    auto lang = root_ / "cdn/Packs/Lang/Android";
    std::filesystem::create_directories(lang / "en");
    testsupport::CompilePo(lang / "en", "en", "msgid \"提示\"\nmsgstr \"Notice\"\n");
    WriteFile(lang / "lang_list.json", R"({"langs": {"en": {"mo": "en.mo", "ab": ""}}})");
    WriteFile(resources_ / "version.json", Manifest("1.0.0"));
  }

  void AppConfig(bool useRemote, bool upgrade, int buildId = 1) {
    json config = {{"name", "test[development]"},
                   {"appid", "1001"},
                   {"build_id", buildId},
                   {"server_list", {nginx_.Url("/cfg")}},
                   {"upgrade_url_list", {nginx_.Url("/cdn")}},
                   {"use_remote_config", useRemote},
                   {"is_open_upgrade", upgrade}};
    WriteFile(resources_ / "appconfig.json", json{{"select", 0}, {"configs", {config}}}.dump());
  }
  // A remote document whose build entries (by build id) switch hot update on; its "servers"
  // point back at this nginx.
  json Document(json builds) {
    for (auto& [id, entry] : builds.items()) {
      entry["is_open_upgrade"] = true;
      entry["is_open_report"] = false;
    }
    return {
        {"apps", {{"1001", builds}}},
        {"servers",
         {{"production", {{"res_url", nginx_.Url("/cdn")}}}, {"review", {{"res_url", nginx_.Url("/cdn")}}}}},
        {"langs", {{"android", {{"en", {{"mo", "en.mo"}, {"ab", ""}}}}}}}};
  }
  void RemoteDoc(const std::string& text) { WriteFile(root_ / "cfg/version", text); }
  void RemoteManifest(const std::string& text) {
    WriteFile(root_ / "cdn/Packs/Upgrade/Android/version.json", text);
  }
  std::string ManifestUrl() { return nginx_.Url("/cdn/Packs/Upgrade/Android/version.json"); }
  int ManifestRequests() {
    auto log = nginx_.AccessLog();
    int count = 0;
    for (auto at = log.find("/Packs/Upgrade/Android/version.json"); at != std::string::npos;
         at = log.find("/Packs/Upgrade/Android/version.json", at + 1))
      ++count;
    return count;
  }

  void Boot() {
    BuildUpgradeScene();
    upgrade_ = engine().world().Find("ResUpgrade")->GetComponent<ResUpgrade>();
    upgrade_->endAction([this] { ++entered_; });
  }
  // Runs frames until `done` holds: network waits on a still clock, time waits by small steps.
  bool Until(const std::function<bool()>& done) {
    for (int step = 0; step < 40; ++step) {
      if (testsupport::RunFramesUntil(done, 0.2)) return true;
      Frame(0.05);
    }
    return done();
  }
  std::string Line() { return upgrade_->textProgressInfo->text(); }
  template <class T>
  T* Dialog() {
    auto canvas = engine().world().Find("Canvas");
    return canvas ? canvas->GetComponentInChildren<T>() : nullptr;
  }
  // Presses the host layer's newest native dialog and lets its click reach the main thread.
  void PressNativeDialog() {
    ASSERT_TRUE(Host().CallStatic<bool>("pressDialogOK"));
    Host().CallStatic("awaitIdle");
    Frame();
  }

  testsupport::TempDir root_;
  testsupport::Nginx nginx_{root_.path()};
  ResUpgrade* upgrade_ = nullptr;
  int entered_ = 0;
  engine::LogCapture log_;
  testsupport::BootOutcomeRecord record_;
};

using Kind = BootOutcome::Kind;

TEST_F(UpgradeFlowTest, UpToDateResourcesEnterTheGame) {
  AppConfig(false, true);
  RemoteManifest(Manifest("1.0.0"));
  Boot();
  ASSERT_TRUE(Until([&] { return entered_ > 0; }));
  EXPECT_TRUE(log_.Contains("use local configuration."));
  EXPECT_TRUE(log_.Contains("historyLanguage en"));
  EXPECT_TRUE(log_.Contains("没有新版本"));
  EXPECT_EQ(Line(), "Version up to date, ready to enter game");
  EXPECT_EQ(upgrade_->imageProgress->value(), 1.0f);
  EXPECT_EQ(ManifestRequests(), 1);
  EXPECT_EQ(LocalizationManager::Instance().Get("提示"), "Notice");
}

TEST_F(UpgradeFlowTest, HotUpdateOffLoadsTheLocalManifestWithoutAskingTheServer) {
  AppConfig(false, false);
  Boot();
  ASSERT_TRUE(Until([&] { return entered_ > 0; }));
  EXPECT_EQ(Line(), "Ready to enter game");
  EXPECT_EQ(ManifestRequests(), 0);
  ASSERT_NE(VersionManager::localVersionInfo(), nullptr);
  EXPECT_EQ(VersionManager::localVersionInfo()->resVer, "1.0.0");
}

TEST_F(UpgradeFlowTest, TheEnteringWaitsAMomentAfterTheCheck) {
  AppConfig(false, false);
  Boot();
  ASSERT_TRUE(testsupport::RunFramesUntil([&] { return Line() == "Ready to enter game"; }));
  Frame(0.05);
  EXPECT_EQ(entered_, 0);
  Frame(0.06);
  Frame(0.01);
  EXPECT_EQ(entered_, 1);
}

TEST_F(UpgradeFlowTest, TheRemoteDocumentsManifestIsUsedAndBuildSevenFallsBackToFive) {
  AppConfig(true, false, 7);
  auto document = Document({{"1", {{"status", "production"}}}, {"5", {{"status", "review"}}}});
  document["version"] = {{"android", json::parse(Manifest("1.0.0"))}};
  RemoteDoc(document.dump());
  Boot();
  ASSERT_TRUE(Until([&] { return entered_ > 0; }));
  EXPECT_TRUE(log_.Contains("version req url:" + nginx_.Url("/cfg/version")));
  EXPECT_TRUE(log_.Contains("Find Compatible Build:5"));
  EXPECT_EQ(AppConfiguration::Instance().Remote().AppStatus(), "review");
  EXPECT_TRUE(log_.Contains("没有新版本")) << "hot update switched on by the build entry";
  EXPECT_EQ(ManifestRequests(), 0) << "the document carried the manifest";
}

TEST_F(UpgradeFlowTest, WithoutAVersionMemberTheManifestComesFromTheUpgradeBase) {
  AppConfig(true, false, 3);
  RemoteDoc(Document({{"1", {{"status", "production"}}}}).dump());
  RemoteManifest(Manifest("1.0.0"));
  Boot();
  ASSERT_TRUE(Until([&] { return entered_ > 0; }));
  EXPECT_TRUE(log_.Contains("Find Compatible Build:1"));
  EXPECT_TRUE(log_.Contains("remote config haven't [version] field."));
  EXPECT_EQ(ManifestRequests(), 1);
}

TEST_F(UpgradeFlowTest, BuildThreeWithOnlyEntryFourKeepsTheLocalSwitches) {
  AppConfig(true, false, 3);
  RemoteDoc(Document({{"4", {{"status", "review"}}}}).dump());
  Boot();
  ASSERT_TRUE(Until([&] { return entered_ > 0; }));
  EXPECT_TRUE(log_.Contains("远端配置异常，没有找到对应[buildId]的配置，默认至少应当有[1]"));
  EXPECT_EQ(AppConfiguration::Instance().Remote().AppStatus(), "development");
  EXPECT_EQ(Line(), "Ready to enter game") << "hot update stays off";
}

TEST_F(UpgradeFlowTest, ABrokenOrFailedRemoteDocumentFallsBackToTheLocalConfiguration) {
  struct Case {
    const char* what;
    std::string body;  // empty: no document on the server
  };
  auto noStatus = Document({{"1", {{"is_open_sdk", true}}}});
  auto langsText = Document({{"1", {{"status", "production"}}}});
  langsText["langs"] = "en";
  for (const auto& c :
       {Case{"not JSON", "<html>502</html>"}, Case{"build entry without status", noStatus.dump()},
        Case{"langs not an object", langsText.dump()}, Case{"missing", ""}}) {
    std::filesystem::remove(root_ / "cfg/version");
    if (!c.body.empty()) RemoteDoc(c.body);
    log_.Clear();
    entered_ = 0;
    AppConfig(true, false);
    Boot();
    ASSERT_TRUE(Until([&] { return entered_ > 0; })) << c.what;
    auto errors = log_.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u) << c.what;
    EXPECT_TRUE(errors[0].starts_with("Download remote configuration failed. Use Local config, msg:"))
        << c.what;
    EXPECT_FALSE(AppConfiguration::Instance().Current().useRemoteConfig) << c.what;
    EXPECT_FALSE(AppConfiguration::Instance().Current().isSdk) << c.what;
    if (c.body.empty()) {
      EXPECT_TRUE(log_.Contains("Download remote config error. HTTP/1.1 404 Not Found code 404"));
    }
    engine::DestroyImmediate(engine().world().Find("ResUpgrade"));
    engine::DestroyImmediate(engine().world().Find("Canvas"));
  }
}

std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// 8,000 nested arrays in a member the configuration re-serialises: refused as malformed before
// anything walks it, so the boot goes on with the local values instead of overflowing the stack.
TEST_F(UpgradeFlowTest, ADeeplyNestedRemoteDocumentIsAFailedRemoteConfiguration) {
  auto withDeep = [&](const std::function<void(json&)>& place) {
    auto document = Document({{"1", {{"status", "production"}, {"is_open_sdk", true}}}});
    place(document);
    auto text = document.dump();
    auto at = text.find("\"@deep@\"");
    return text.replace(at, 8, Nested(8000));
  };
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"version", withDeep([](json& d) {
         d["version"] = {{"android", {{"assets", "@deep@"}}}};
       })},
      {"langs", withDeep([](json& d) { d["langs"]["android"]["en"] = "@deep@"; })},
      {"login_hosts", withDeep([](json& d) { d["servers"]["production"]["login_hosts"] = {"@deep@"}; })},
  };
  for (const auto& [where, body] : cases) {
    RemoteDoc(body);
    log_.Clear();
    entered_ = 0;
    AppConfig(true, false);
    Boot();
    ASSERT_TRUE(Until([&] { return entered_ > 0; })) << where;
    auto errors = log_.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u) << where;
    EXPECT_TRUE(errors[0].starts_with("Download remote configuration failed. Use Local config, msg:"))
        << where;
    EXPECT_FALSE(AppConfiguration::Instance().Current().isSdk) << where;
    EXPECT_TRUE(VersionManager::remoteVersionInfoJsonStr.empty()) << where;
    engine::DestroyImmediate(engine().world().Find("ResUpgrade"));
    engine::DestroyImmediate(engine().world().Find("Canvas"));
  }
}

// The log names where a bad manifest came from: the remote document that carried it, or the
// address it was fetched from. The retry window keeps its one text with the manifest's address.
TEST_F(UpgradeFlowTest, ABadRemoteManifestNamesWhereItCameFrom) {
  struct Case {
    const char* what;
    bool inDocument;
    std::string manifest;
  };
  for (const auto& c : {Case{"wrong type in the document", true, R"({"resVer": 7})"},
                        Case{"nested too deep in the document", true, R"({"assets": )" + Nested(60) + "}"},
                        Case{"wrong type at the address", false, R"({"resVer": 7})"},
                        Case{"nested too deep at the address", false, Nested(8000)}}) {
    SCOPED_TRACE(c.what);
    VersionManager::Reset();
    log_.Clear();
    auto document = Document({{"1", {{"status", "production"}}}});
    if (c.inDocument) document["version"] = {{"android", json::parse(c.manifest)}};
    RemoteDoc(document.dump());
    RemoteManifest(c.inDocument ? Manifest("1.0.0") : c.manifest);
    int requestsBefore = ManifestRequests();
    AppConfig(true, true);
    Boot();
    ASSERT_TRUE(Until([&] { return Dialog<UpdateErrorTip>() != nullptr; }));
    EXPECT_EQ(Dialog<UpdateErrorTip>()->txtTip->text(), "Download Version error:" + ManifestUrl());
    auto errors = log_.Texts(LogLevel::Error);
    ASSERT_FALSE(errors.empty());
    EXPECT_TRUE(errors.back().starts_with(
        c.inDocument ? "The version manifest of the remote configuration is not valid: "
                     : "The version manifest from " + ManifestUrl() + " is not valid: "))
        << errors.back();
    EXPECT_EQ(ManifestRequests() - requestsBefore, c.inDocument ? 0 : 1);
    EXPECT_EQ(entered_, 0);
    engine::DestroyImmediate(engine().world().Find("ResUpgrade"));
    engine::DestroyImmediate(engine().world().Find("Canvas"));
  }
}

// An installed upgrade on a data disk that is full: no setting can be stored, yet the whole remote
// document applies (its language table too, as the server has no separate list) and the boot
// reaches the game with what is installed.
TEST_F(UpgradeFlowTest, TheInstalledVersionStillBootsOnAFullDisk) {
  auto disk = testsupport::SmallFileSystem::Mount(1024 * 1024);
  if (!disk) GTEST_SKIP() << testsupport::SmallFileSystem::kSkipReason;
  std::filesystem::remove(root_ / "cdn/Packs/Lang/Android/lang_list.json");
  std::filesystem::copy_file(root_ / "cdn/Packs/Lang/Android/en/en.mo", persistent_ / "en.mo");
  WriteFile(persistent_ / "version.json", Manifest("1.0.5"));
  WriteFile(persistent_ / "a.unity3d", "installed bundle");
  engine().settings().SetInt(ResUpgrade::ReportBootUpEvent_SwitchKey, 1);
  auto document = Document({{"1", {{"status", "production"}}}});
  document["version"] = {{"android", json::parse(Manifest("1.0.5"))}};
  RemoteDoc(document.dump());
  AppConfig(true, false);
  disk->MoveIn(persistent_);
  disk->Fill();
  Boot();
  ASSERT_TRUE(Until([&] { return entered_ > 0 || Dialog<UpdateErrorTip>() != nullptr; }));
  ASSERT_EQ(entered_, 1) << testing::PrintToString(log_.Texts(LogLevel::Error));
  EXPECT_TRUE(log_.Contains("没有新版本"));
  EXPECT_EQ(VersionManager::localVersionInfo()->resVer, "1.0.5");
  EXPECT_EQ(LocalizationManager::Instance().Get("提示"), "Notice");
  EXPECT_EQ(engine().settings().GetInt(ResUpgrade::ReportBootUpEvent_SwitchKey), 0) << "held in memory";
  auto errors = log_.Texts(LogLevel::Error);
  EXPECT_FALSE(errors.empty());
  for (const auto& error : errors)
    EXPECT_TRUE(error.starts_with("Stored settings could not be saved")) << error;
  EXPECT_EQ(nginx_.AccessLog().find("lang_list.json"), std::string::npos);
  EXPECT_EQ(testsupport::ReadFile(persistent_ / "a.unity3d"), "installed bundle");
}

TEST_F(UpgradeFlowTest, AFailedVersionCheckShowsTheRetryWindowWhoseRetryRunsTheFlowAgain) {
  AppConfig(false, true);
  Boot();
  ASSERT_TRUE(Until([&] { return Dialog<UpdateErrorTip>() != nullptr; }));
  auto* window = Dialog<UpdateErrorTip>();
  EXPECT_EQ(window->txtTip->text(), "Download Version error:" + ManifestUrl());
  EXPECT_EQ(entered_, 0);
  RemoteManifest(Manifest("1.0.0"));
  ASSERT_TRUE(window->btnRetry->Click());
  ASSERT_TRUE(Until([&] { return entered_ > 0; }));
  EXPECT_EQ(Dialog<UpdateErrorTip>(), nullptr);
  EXPECT_EQ(ManifestRequests(), 2);
  int configurationReads = 0;
  for (const auto& line : log_.Texts(LogLevel::Info))
    configurationReads += line == "use local configuration.";
  EXPECT_EQ(configurationReads, 2) << "the retry starts from the configuration";
}

TEST_F(UpgradeFlowTest, AFailedLanguageLoadShowsTheRetryWindow) {
  AppConfig(false, true);
  engine().settings().SetString(LocalizationManager::KEY_FIRST_LANGUAGE, "th");
  std::filesystem::remove(root_ / "cdn/Packs/Lang/Android/lang_list.json");
  Boot();
  ASSERT_TRUE(Until([&] { return Dialog<UpdateErrorTip>() != nullptr; }));
  EXPECT_EQ(Dialog<UpdateErrorTip>()->txtTip->text(),
            "Download language[th] failed. Please check your network connection.");
  EXPECT_EQ(ManifestRequests(), 0);
  EXPECT_EQ(record_.outcomes(),
            (std::vector<BootOutcome>{
                {Kind::RetryWindow, "Download language[th] failed. Please check your network connection."}}));
}

TEST_F(UpgradeFlowTest, ARetryWindowWithoutItsTemplateIsStillReportedWithItsText) {
  AppConfig(false, true);
  engine().settings().SetString(LocalizationManager::KEY_FIRST_LANGUAGE, "th");
  std::filesystem::remove(root_ / "cdn/Packs/Lang/Android/lang_list.json");
  std::filesystem::remove(resources_ / "GameUpgrade/UpdateErrorTip.json");
  const std::string text = "Download language[th] failed. Please check your network connection.";
  Boot();
  ASSERT_TRUE(Until([&] { return !record_.outcomes().empty(); }));
  EXPECT_EQ(record_.outcomes(), (std::vector<BootOutcome>{{Kind::RetryWindow, text}}));
  EXPECT_EQ(Dialog<UpdateErrorTip>(), nullptr);
  EXPECT_TRUE(log_.Contains(text)) << "the log keeps the message";
}

TEST_F(UpgradeFlowTest, ARetryWindowWhoseTemplateIsBrokenLeavesNothingUnderTheCanvas) {
  AppConfig(false, true);
  engine().settings().SetString(LocalizationManager::KEY_FIRST_LANGUAGE, "th");
  std::filesystem::remove(root_ / "cdn/Packs/Lang/Android/lang_list.json");
  WriteFile(resources_ / "GameUpgrade/UpdateErrorTip.json",
            R"({"name": "UpdateErrorTip", "components": [{"type": "UpdateErrorTip", "txtTip": {"ref": "Missing"}}]})");
  Boot();
  ASSERT_TRUE(Until([&] { return !record_.outcomes().empty(); }));
  EXPECT_EQ(record_.outcomes().front().kind, Kind::RetryWindow);
  EXPECT_TRUE(log_.Contains("template GameUpgrade/UpdateErrorTip: reference to \"Missing\""));
  EXPECT_EQ(engine().world().Find("Canvas")->FindChild("UpdateErrorTip"), nullptr);
  EXPECT_EQ(Dialog<UpdateErrorTip>(), nullptr);
}

// The app was killed after the pack's manifest was in place but before the clean-up: the next
// boot removes the finished staging and never a staged pack that a download will resume.
TEST_F(UpgradeFlowTest, ABootRemovesStagingLeftFromAFinishedInstallOnly) {
  namespace fs = std::filesystem;
  WriteFile(persistent_ / "version.json", Manifest("1.0.1"));
  RemoteManifest(Manifest("1.0.1"));
  for (bool upgrade : {true, false}) {
    SCOPED_TRACE(upgrade ? "hot update on" : "hot update off");
    entered_ = 0;
    AppConfig(false, upgrade);
    WriteFile(persistent_ / "Temp/1.0.0_1.0.1.zip", std::string(4096, 'z'));
    WriteFile(persistent_ / "unzipTemp/res_1.bin", "unpacked");
    Boot();
    ASSERT_TRUE(Until([&] { return entered_ > 0; }));
    EXPECT_FALSE(fs::exists(persistent_ / "Temp"));
    EXPECT_FALSE(fs::exists(persistent_ / "unzipTemp"));
    engine::DestroyImmediate(engine().world().Find("ResUpgrade"));
    engine::DestroyImmediate(engine().world().Find("Canvas"));
  }

  // A partial pack for the version the server now offers waits for the update dialog's download.
  VersionManager::Reset();
  AppConfig(false, true);
  WriteFile(persistent_ / "Temp/1.0.1_1.0.5.zip", "partial");
  WriteFile(persistent_ / "unzipTemp/res_1.bin", "unpacked");
  RemoteManifest(Manifest("1.0.5", "1.0.0", "1.0.5"));
  Boot();
  ASSERT_TRUE(Until([&] { return Dialog<UpdateTip>() != nullptr; }));
  EXPECT_EQ(testsupport::ReadFile(persistent_ / "Temp/1.0.1_1.0.5.zip"), "partial");
  EXPECT_FALSE(fs::exists(persistent_ / "unzipTemp"));
}

// Boots into the forced store update and presses the native dialog's button.
class StoreUpdateTest : public UpgradeFlowTest {
 protected:
  void BootIntoStoreUpdate(const std::optional<std::string>& storeUrl) {
    AppConfig(true, false);
    auto document = Document({{"1", {{"status", "production"}}}});
    if (storeUrl) document["apps"]["1001"]["store_url"] = *storeUrl;
    RemoteDoc(document.dump());
    RemoteManifest(Manifest("2.0.0", "2.0.0"));
    Boot();
    ASSERT_TRUE(Until([&] { return Host().CallStatic<int>("openDialogCount") == 1; }));
    EXPECT_TRUE(log_.Contains("进入强更环节 " + storeUrl.value_or("")));
    auto calls = Host().CallStatic<std::string>("calls");
    EXPECT_NE(calls.find("showAlertDialogOK"), std::string::npos) << calls;
    EXPECT_NE(calls.find("Notice"), std::string::npos) << "the title is translated: " << calls;
    auto canvas = engine().world().Find("Canvas");
    EXPECT_FALSE(canvas->FindChild("Spinner")->activeSelf());
    EXPECT_TRUE(canvas->FindChild("ProgressBar")->activeSelf());
    Frames(5);
    EXPECT_FALSE(engine().app().quitRequested()) << "the dialog waits for the user";
    EXPECT_TRUE(record_.outcomes().empty()) << "the store is not opened before the press";
    PressNativeDialog();
    EXPECT_TRUE(engine().app().quitRequested());
    EXPECT_EQ(entered_, 0);
  }
};

TEST_F(StoreUpdateTest, ResourcesBelowTheLowestVersionOpenTheStoreAndQuit) {
  BootIntoStoreUpdate("market://details?id=demo");
  EXPECT_EQ(engine().app().openedURLs(), std::vector<std::string>{"market://details?id=demo"});
  EXPECT_EQ(record_.outcomes(), (std::vector<BootOutcome>{{Kind::StoreUpdate, "market://details?id=demo"}}));
  EXPECT_EQ(log_.Texts(LogLevel::Error), std::vector<std::string>{"remote config haven't [version] field."});
}

TEST_F(StoreUpdateTest, WithoutAStoreAddressTheDialogStillShowsAndItsButtonQuits) {
  BootIntoStoreUpdate(std::nullopt);
  EXPECT_TRUE(engine().app().openedURLs().empty());
  EXPECT_EQ(record_.outcomes(), (std::vector<BootOutcome>{{Kind::Quit, ""}}));
  auto errors = log_.Texts(LogLevel::Error);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[1].find("store_url"), std::string::npos) << errors[1];
}

TEST_F(UpgradeFlowTest, ASentientUpdateAsksFirstWithTheWholeRemoteSize) {
  AppConfig(false, true);
  RemoteManifest(Manifest("1.0.5", "1.0.0", "1.0.5"));
  Boot();
  ASSERT_TRUE(Until([&] { return Dialog<UpdateTip>() != nullptr; }));
  auto* tip = Dialog<UpdateTip>();
  EXPECT_EQ(Line(), "Start download");
  EXPECT_EQ(tip->txtNowVersion->text(), "当前版本：<color=#e7f6ff>1.0.0</color>");
  EXPECT_EQ(tip->txtRemoteVersion->text(), "最新版本：<color=#e7f6ff>1.0.5</color>");
  EXPECT_EQ(tip->txtRemoteSize->text(), "更新大小：<color=#e7f6ff>4M</color>") << "every asset counts";
  EXPECT_FALSE(tip->btnLater->gameObject()->activeSelf()) << "offered as a forced update";
  Frames(10);
  EXPECT_EQ(entered_, 0) << "the flow waits for the dialog";
  upgrade_->UpdateProgress(0.5f);
  EXPECT_EQ(upgrade_->effProgress->transform().anchoredPosition.x,
            upgrade_->imageProgress->gameObject()->transform().sizeDelta.x * 0.5f)
      << "the marker follows the bar";
}

}  // namespace
}  // namespace Runtime
