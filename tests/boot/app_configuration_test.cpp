#include "boot/AppConfiguration.h"

#include <gtest/gtest.h>

#include "boot/ServerInfo.h"
#include "support/engine_fixture.h"

namespace Runtime {
namespace {

const char* kTwoConfigs = R"({
  "select": 1,
  "configs": [
    {"name": "debug[development]", "appid": "11", "build_id": 7, "upgrade_url_list": ["http://a/b"]},
    {"name": "release[production]", "build_id": 5, "build_number": 3, "res_version": "1.0.2",
     "server_list": ["http://cfg.example/api", "http://backup/api"], "select_server_index": 1,
     "upgrade_url_list": ["http://res.example/files/", "http://res2.example/x"], "select_upgrade_url_index": 0,
     "is_open_upgrade": true, "use_remote_config": true, "res_load_mode": 2, "app_identifier": "com.x"}
  ]})";

class AppConfigurationTest : public testsupport::EngineTest {
 protected:
  AppConfiguration& config_ = AppConfiguration::Instance();
  void SetUp() override { config_.appStatus = "development"; }
  void Load(const std::string& text) {
    testsupport::WriteFile(resources_ / "appconfig.json", text);
    config_.Load();
  }
};

TEST_F(AppConfigurationTest, LoadReadsTheSelectedConfigurationAndItsStatus) {
  Load(kTwoConfigs);
  auto& current = config_.Current();
  EXPECT_EQ(current.Name(), "release[production]");
  EXPECT_EQ(current.BuildID(), 5);
  EXPECT_EQ(current.BuildNumber(), 3);
  EXPECT_TRUE(current.IsOpenUpgrade());
  EXPECT_EQ(current.ResourceLoadMode(), ResLoadMode::AssetBundle);
  EXPECT_EQ(config_.Root().configs.size(), 2u);
  EXPECT_EQ(config_.Root().configs[0].first, "debug[development]") << "kept in the file's order";
  EXPECT_TRUE(config_.IsLocalProduction());
  EXPECT_EQ(config_.GetServerInfo(), "http://backup/api");
  EXPECT_EQ(config_.Remote().FacebookUrl(), AppRemoteConfiguration::kFacebookStorePage);
}

TEST_F(AppConfigurationTest, StatusComesFromTheBracketsOfTheCurrentName) {
  Load(R"({"select": 0, "configs": [{"name": "debug[development]"}]})");
  EXPECT_FALSE(config_.IsLocalProduction());
  EXPECT_EQ(config_.appStatus, "development");
  config_.appStatus = "producting";
  Load(R"({"select": 0, "configs": [{"name": "plain"}]})");
  EXPECT_EQ(config_.appStatus, "producting") << "a name without brackets leaves the status";
}

TEST_F(AppConfigurationTest, AbsentKeysTakeTheirDefaults) {
  Load(R"({"select": 0, "configs": [{"name": "n"}]})");
  auto& current = config_.Current();
  EXPECT_EQ(current.AppID(), "0");
  EXPECT_EQ(current.ResourceLoadMode(), ResLoadMode::Local);
  EXPECT_FALSE(current.IsOpenUpgrade());
  EXPECT_TRUE(current.UpgradeUrlList().empty());
  EXPECT_EQ(config_.GetUpgradeUrl(), "") << "an empty upgrade list gives empty text";
}

TEST_F(AppConfigurationTest, ReadingAListPropertyRewritesSlashesButAccessorsGiveForwardSlashes) {
  Load(kTwoConfigs);
  auto& current = config_.Current();
  EXPECT_EQ(current.upgradeUrlList[0], "http://res.example/files/");
  auto& list = current.UpgradeUrlList();
  EXPECT_EQ(list[0], "http:\\\\res.example\\files\\");
  EXPECT_EQ(current.ToJson()["upgrade_url_list"][0], "http:\\\\res.example\\files\\");
  EXPECT_EQ(config_.GetUpgradeUrl(), "http://res.example/files/");
  EXPECT_EQ(config_.GetServerList()[1], "http:\\\\backup\\api");
}

TEST_F(AppConfigurationTest, ToJsonWritesMembersInTheirOrder) {
  Load(kTwoConfigs);
  std::vector<std::string> keys;
  auto json = config_.Current().ToJson();
  for (auto& [key, value] : json.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{
                      "name", "appid", "build_id", "build_number", "issdk", "is_open_upgrade",
                      "select_server_index", "select_upgrade_url_index", "res_load_mode", "res_version",
                      "min_version", "is_sandbox", "use_remote_config", "app_identifier",
                      "sentient_res_version", "server_list", "upgrade_url_list"}));
  EXPECT_EQ(config_.Current().ToJson()["res_load_mode"], 2);
}

TEST_F(AppConfigurationTest, BuildCountersReturnNeverBelowZeroButStoreTheStep) {
  AppConfigData data;
  EXPECT_EQ(data.DecrementBuildNumber(), 0);
  EXPECT_EQ(data.buildNumber, -1);
  EXPECT_EQ(data.IncrementBuildNumber(), 0);
  EXPECT_EQ(data.IncrementBuildID(), 1);
  EXPECT_EQ(data.DecrementBuildID(), 0);
  EXPECT_EQ(data.DecrementBuildID(), 0);
  EXPECT_EQ(data.buildId, -1);
  data.buildNumber = std::numeric_limits<std::int32_t>::max();
  EXPECT_EQ(data.IncrementBuildNumber(), std::numeric_limits<std::int32_t>::min())
      << "wraps, never overflows";
}

TEST_F(AppConfigurationTest, SelectSwitchesByNameAndUnknownNamesChangeNothing) {
  Load(kTwoConfigs);
  EXPECT_EQ(config_.Select("missing"), nullptr);
  EXPECT_EQ(config_.Current().Name(), "release[production]");
  auto selected = config_.Select("debug[development]");
  ASSERT_NE(selected, nullptr);
  EXPECT_EQ(config_.Root().selectConfigIndex, 0);
  EXPECT_EQ(config_.Current().AppID(), "11");
  EXPECT_TRUE(config_.IsLocalProduction()) << "the local status is not touched";
}

TEST_F(AppConfigurationTest, EveryLoadStartsFromTheFileValues) {
  Load(kTwoConfigs);
  config_.Current().IsOpenUpgrade(false);
  config_.Current().upgradeUrlList = {"http://remote/"};
  config_.Remote().FacebookUrl("http://fb");
  config_.Load();
  EXPECT_TRUE(config_.Current().IsOpenUpgrade());
  EXPECT_EQ(config_.GetUpgradeUrl(), "http://res.example/files/");
  EXPECT_EQ(config_.Remote().FacebookUrl(), AppRemoteConfiguration::kFacebookStorePage);
}

struct BadFile {
  const char* text;
  const char* message;
};

class AppConfigFormatTest : public AppConfigurationTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(AppConfigFormatTest, BrokenFileIsAClearErrorAndKeepsWhatWasLoaded) {
  Load(kTwoConfigs);
  testsupport::WriteFile(resources_ / "appconfig.json", GetParam().text);
  try {
    config_.Load();
    FAIL() << "expected an error";
  } catch (const AppConfigError& e) {
    EXPECT_NE(std::string(e.what()).find("appconfig.json: "), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
  EXPECT_EQ(config_.Current().Name(), "release[production]");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AppConfigFormatTest,
    ::testing::Values(BadFile{"{not json", "not valid JSON"}, BadFile{"[]", "must be a JSON object"},
                      BadFile{R"({"select": 0})", "\"configs\" must be an array"},
                      BadFile{R"({"select": "0", "configs": []})", "\"select\" must be an integer"},
                      BadFile{R"({"select": 2, "configs": [{"name": "a"}]})", "\"select\" is 2"},
                      BadFile{R"({"select": 0, "configs": [{"name": "a"}, {"name": "a"}]})", "used twice"},
                      BadFile{R"({"select": 0, "configs": [{"name": "a", "build_id": "7"}]})",
                              "\"build_id\" of configuration \"a\" must be a 32-bit integer"},
                      BadFile{R"({"select": 0, "configs": [{"name": "a", "is_open_upgrade": 1}]})",
                              "must be true or false"},
                      BadFile{R"({"select": 0, "configs": [{"name": "a", "server_list": ["x", 3]}]})",
                              "must be an array of texts"},
                      BadFile{R"({"select": 0, "configs": [{"name": "a[prod"}]})", "without a \"]\""},
                      BadFile{R"({"select": 0, "configs": [7]})", "must be an object"}));

TEST_F(AppConfigurationTest, MissingResourceIsAClearError) { EXPECT_THROW(config_.Load(), AppConfigError); }

TEST(ServerInfo, TextAndJsonForms) {
  ServerInfo info;
  info.FromString("10.0.0.1:8080");
  EXPECT_EQ(info.host, "10.0.0.1");
  EXPECT_EQ(info.port, 8080);
  EXPECT_EQ(info.ToString(), "10.0.0.1:8080");
  info.FromString("");
  EXPECT_EQ(info.ToString(), "10.0.0.1:8080") << "empty text leaves it unchanged";
  EXPECT_EQ(info.ToJson().dump(), R"({"host":"10.0.0.1","port":8080})");
  ServerInfo other;
  EXPECT_EQ(other.FromJson(nlohmann::json::parse(R"({"host":"h","port":1})")).ToString(), "h:1");
  EXPECT_THROW(other.FromString("nohost"), std::invalid_argument);
  EXPECT_THROW(other.FromString("h:x"), std::invalid_argument);
}

}  // namespace
}  // namespace Runtime
