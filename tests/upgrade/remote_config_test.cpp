#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "boot/AppConfiguration.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "localization/LocalizationManager.h"
#include "support/engine_fixture.h"
#include "upgrade/ResUpgrade.h"
#include "upgrade/VersionManager.h"

namespace Runtime {
namespace {

using engine::LogLevel;
using nlohmann::json;

// A controller over a local configuration with app id 1001 and the given build id, whose
// upgrade address is "http://local/cdn".
class RemoteConfigTest : public testsupport::EngineTest {
 protected:
  explicit RemoteConfigTest(int buildId = 7) {
    VersionManager::Reset();
    LocalizationManager::Instance().SetLanguageInfo("");
    auto& configuration = AppConfiguration::Instance();
    configuration.LoadFromText(R"({"select": 0, "configs": [{"name": "test", "appid": "1001", "build_id": )" +
                               std::to_string(buildId) +
                               R"(, "use_remote_config": true, "upgrade_url_list": ["http://local/cdn"]}]})");
    configuration.Remote() = AppRemoteConfiguration();
    configuration.Remote().AppStatus("previous");
  }

  static json Document(json builds) {
    return {{"apps", {{"1001", builds}}},
            {"servers",
             {{"review", {{"res_url", "http://review/cdn"}}},
              {"production", {{"res_url", "http://prod/cdn"}, {"res_url_backup", "http://backup/cdn"}}}}},
            {"langs", {{"android", {{"en", {{"mo", "en.mo"}, {"ab", ""}}}}}}},
            {"version", {{"android", {{"resVer", "1.0.9"}}}}}};
  }

  AppConfigData& Current() { return AppConfiguration::Instance().Current(); }
  AppRemoteConfiguration& Remote() { return AppConfiguration::Instance().Remote(); }

  ResUpgrade* upgrade_ = engine::GameObject::Create("ResUpgrade")->AddComponent<ResUpgrade>();
  engine::LogCapture log_;
};

TEST_F(RemoteConfigTest, BuildSevenFallsBackToTheNearestLowerEntryAndAppliesEveryMember) {
  auto document = Document({{"store_url", "market://store"},
                            {"1", {{"status", "production"}}},
                            {"5",
                             {{"status", "review"},
                              {"is_open_upgrade", true},
                              {"is_open_sdk", true},
                              {"is_open_report", false}}}});
  document["servers"]["review"]["login_hosts"] = {"h1:1", "h2:2"};
  upgrade_->ApplyRemoteConfig(document);

  auto info = log_.Texts(LogLevel::Info);
  std::vector<std::string> expected = {"Find Compatible Build:5",
                                       "app status:review",
                                       "isOpenUpgrade:True",
                                       "isSDK:True",
                                       "isSandBox:False",
                                       "isOpenReport:False",
                                       R"(loginHostList:["h1:1","h2:2"])",
                                       R"(platform:android, languageInfo:{"en":{"ab":"","mo":"en.mo"}})",
                                       R"(remoteVersionInfo:{"resVer":"1.0.9"})"};
  EXPECT_EQ(info, expected);
  EXPECT_TRUE(log_.Texts(LogLevel::Error).empty());
  EXPECT_EQ(Remote().AppStatus(), "review");
  EXPECT_EQ(Remote().StoreUrl(), "market://store");
  EXPECT_EQ(Remote().ResUrl(), "http://review/cdn");
  EXPECT_EQ(Remote().loginHostList, (std::vector<std::string>{"h1:1", "h2:2"}));
  EXPECT_TRUE(Current().isOpenUpgrade);
  EXPECT_TRUE(Current().isSdk);
  EXPECT_EQ(AppConfiguration::Instance().GetUpgradeUrl(), "http://review/cdn");
  EXPECT_EQ(engine().settings().GetInt(ResUpgrade::ReportBootUpEvent_SwitchKey, 9), 0);
  EXPECT_EQ(VersionManager::remoteVersionInfoJsonStr, R"({"resVer":"1.0.9"})");
  EXPECT_EQ(LocalizationManager::Instance().languageInfoJsonStr, R"({"en":{"ab":"","mo":"en.mo"}})");
}

class RemoteConfigBuild3Test : public RemoteConfigTest {
 protected:
  RemoteConfigBuild3Test() : RemoteConfigTest(3) {}
};

TEST_F(RemoteConfigBuild3Test, NoLowerEntryKeepsTheAppStatusAndSelectsTheProductionServers) {
  upgrade_->ApplyRemoteConfig(Document({{"4", {{"status", "review"}}}}));
  EXPECT_EQ(log_.Texts(LogLevel::Error),
            std::vector<std::string>{"远端配置异常，没有找到对应[buildId]的配置，默认至少应当有[1]"});
  EXPECT_EQ(Remote().AppStatus(), "previous");
  auto& list = Current().upgradeUrlList;
  EXPECT_EQ(list, (std::vector<std::string>{"http://prod/cdn", "http://backup/cdn"}));
  EXPECT_EQ(Current().selectUpgradeUrlIndex, 0);
  EXPECT_FALSE(engine().settings().HasKey(ResUpgrade::ReportBootUpEvent_SwitchKey))
      << "the report switch follows only a found build entry";
}

TEST_F(RemoteConfigTest, MissingSectionsAreLoggedAndLeaveTheLocalValues) {
  upgrade_->ApplyRemoteConfig(json::object());
  EXPECT_EQ(log_.Texts(LogLevel::Error),
            (std::vector<std::string>{
                "remote config haven't [apps] field.", "remote config haven't [servers] field.",
                "remote config haven't [langs] field.", "remote config haven't [version] field."}));
  upgrade_->ApplyRemoteConfig({{"apps", {{"2002", json::object()}}}});
  EXPECT_TRUE(
      log_.Contains("Remote config [apps] haven't appid:1001 "
                    "无法获取远端跳转商店，SDK模式，开启升级，沙河充值，是否上报在线时长配置"));
  EXPECT_EQ(AppConfiguration::Instance().GetUpgradeUrl(), "http://local/cdn");
  EXPECT_TRUE(Current().useRemoteConfig);
}

TEST_F(RemoteConfigTest, ADocumentOfTheWrongShapeIsAFailedRemoteConfigurationAndChangesNothing) {
  struct Case {
    const char* what;
    std::function<void(json&)> breakIt;
  };
  const std::vector<Case> cases = {
      {"build entry without status", [](json& d) { d["apps"]["1001"]["5"].erase("status"); }},
      {"status not a text", [](json& d) { d["apps"]["1001"]["5"]["status"] = 3; }},
      {"build entry not an object", [](json& d) { d["apps"]["1001"]["5"] = "review"; }},
      {"flag not a bool", [](json& d) { d["apps"]["1001"]["5"]["is_open_upgrade"] = "yes"; }},
      {"store_url not a text", [](json& d) { d["apps"]["1001"]["store_url"] = json::array(); }},
      {"apps not an object", [](json& d) { d["apps"] = json::array({1}); }},
      {"servers entry without res_url", [](json& d) { d["servers"]["review"].erase("res_url"); }},
      {"login_hosts not an array", [](json& d) { d["servers"]["review"]["login_hosts"] = "h"; }},
      {"servers not an object", [](json& d) { d["servers"] = 1; }},
      {"langs not an object", [](json& d) { d["langs"] = "en"; }},
      {"langs without the platform", [](json& d) { d["langs"].erase("android"); }},
      {"version for the platform not an object", [](json& d) { d["version"]["android"] = "1.0.9"; }},
      {"document not an object", [](json& d) { d = json::array(); }},
  };
  for (const auto& c : cases) {
    RemoteConfigTest::Current().useRemoteConfig = true;
    log_.Clear();
    auto document =
        Document({{"store_url", "market://store"}, {"5", {{"status", "review"}, {"is_open_upgrade", true}}}});
    c.breakIt(document);
    upgrade_->ApplyRemoteConfig(document);
    auto errors = log_.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u) << c.what;
    EXPECT_TRUE(errors[0].starts_with("Download remote configuration failed. Use Local config, msg:"))
        << errors[0];
    EXPECT_TRUE(log_.Texts(LogLevel::Info).empty()) << c.what;
    EXPECT_FALSE(Current().useRemoteConfig) << c.what;
    EXPECT_FALSE(Current().isOpenUpgrade) << c.what;
    EXPECT_EQ(Remote().AppStatus(), "previous") << c.what;
    EXPECT_EQ(Remote().StoreUrl(), std::nullopt) << c.what;
    EXPECT_EQ(AppConfiguration::Instance().GetUpgradeUrl(), "http://local/cdn") << c.what;
    EXPECT_TRUE(VersionManager::remoteVersionInfoJsonStr.empty()) << c.what;
  }
}

// A full disk fails the stored report switch; the rest of the document still applies, or the boot
// would go on with half a configuration (an old language list, the built-in upgrade address).
TEST_F(RemoteConfigTest, ASettingThatCannotBeStoredIsLoggedAndTheRestStillApplies) {
  auto settingsFile = engine().settings().file();
  std::filesystem::remove(settingsFile);
  std::filesystem::create_directories(settingsFile / "in the way");
  auto document =
      Document({{"5", {{"status", "production"}, {"is_open_upgrade", true}, {"is_open_report", false}}}});
  ASSERT_NO_THROW(upgrade_->ApplyRemoteConfig(document));
  auto errors = log_.Texts(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(errors[0].starts_with("Stored settings could not be saved")) << errors[0];
  EXPECT_EQ(engine().settings().GetInt(ResUpgrade::ReportBootUpEvent_SwitchKey, 9), 0) << "held in memory";
  EXPECT_TRUE(Current().isOpenUpgrade);
  EXPECT_EQ(AppConfiguration::Instance().GetUpgradeUrl(), "http://prod/cdn");
  EXPECT_EQ(Current().upgradeUrlList.size(), 2u);
  EXPECT_EQ(LocalizationManager::Instance().languageInfoJsonStr, R"({"en":{"ab":"","mo":"en.mo"}})");
  EXPECT_EQ(VersionManager::remoteVersionInfoJsonStr, R"({"resVer":"1.0.9"})");
  EXPECT_TRUE(log_.Contains("isOpenReport:False"));
}

}  // namespace
}  // namespace Runtime
