/*
 * Brings up the demo's app directory and its loopback servers, looks at them from outside with
 * curl, and boots the app against them. Each test owns a DemoSetup, which has to stay alive for as
 * long as anything fetches from it. The first test follows the addresses from the app directory to
 * a downloaded pack, the second checks what is gone after destruction, and the third compares a
 * finished boot's data directory with the servers' own records.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include <algorithm>
#include "app/content_server.h"
#include "app/demo_setup.h"
#include "app/run_command.h"
#include "boot/BuildSettings.h"
#include "content_tools.h"
#include "demo_run.h"
#include "download/Crc.h"
#include "support/temp_dir.h"
#include "upgrade/VersionInfoObj.h"

namespace {
namespace fs = std::filesystem;
using apptest::CommandOutput;

// With -f curl prints no body for an HTTP error, and -s silences its messages, so a refused
// connection or a 404 both come back as an empty string.
std::string Fetch(const std::string& url) { return CommandOutput("curl -sf " + url); }

TEST(DemoSetup, ServesTheDemoContentAtTheAddressTheAppDirectoryNames) {
  app::DemoSetup demo;
  EXPECT_TRUE(demo.serverUrl().starts_with("http://127.0.0.1:")) << demo.serverUrl();
  auto config = nlohmann::json::parse(testsupport::ReadFile(demo.appDir() / "resources/appconfig.json"));
  // The port varies, so the address in the config is compared with the running server's own.
  EXPECT_EQ(config["configs"][0]["server_list"][0], demo.serverUrl());
  EXPECT_TRUE(fs::is_regular_file(demo.appDir() / "resources/version.json"));
  EXPECT_TRUE(fs::is_regular_file(demo.appDir() / "shipped/notice.txt"));
  auto settings = Runtime::BuildSettings::FromText(
      testsupport::ReadFile(demo.appDir() / "resources/build-settings.json"));
  EXPECT_TRUE(settings.reportUrl.starts_with("https://127.0.0.1:")) << settings.reportUrl;
  EXPECT_EQ(settings.scriptKey.size(), 32u) << "the demo's script keys come along";
  EXPECT_FALSE(settings.scriptPublicKey.empty());

  auto document = nlohmann::json::parse(Fetch(demo.serverUrl() + "/version"));
  EXPECT_EQ(document["servers"]["production"]["res_url"], demo.serverUrl());
  auto upgrade = demo.serverUrl() + "/Packs/Upgrade/" + app::DemoSetup::platform();
  auto manifest = Runtime::VersionInfoObj::Parse(Fetch(upgrade + "/version.json"));
  // The manifest's asset name doubles as the file name below the upgrade address, and its crc is
  // what the downloaded bytes must give.
  const auto& pack = manifest.assets.back();

  testsupport::TempDir dir;
  auto fetched = dir / pack.name;
  CommandOutput("curl -sf -o " + fetched.string() + " " + upgrade + "/" + pack.name);
  EXPECT_EQ(Runtime::Crc::Crc32FromFile(fetched.string()), pack.crc);
  EXPECT_FALSE(
      Fetch(demo.serverUrl() + "/Packs/Lang/" + app::DemoSetup::platform() + "/lang_list.json").empty());
  EXPECT_FALSE(Fetch(demo.serverUrl() + "/Packs/Lang/default.mo").empty());
}

TEST(DemoSetup, LeavesNothingBehind) {
  // Declared outside the block so that both values outlive the setup they describe.
  fs::path appDir;
  std::string url;
  {
    app::DemoSetup demo;
    appDir = demo.appDir();
    url = demo.serverUrl();
  }
  // The parent, since the app directory sits inside a directory that has to go as well.
  EXPECT_FALSE(fs::exists(appDir.parent_path()));
  EXPECT_EQ(Fetch(url + "/version"), "");
}

TEST(DemoSetup, BootsThroughARealHotUpdateIntoTheGame) {
  app::DemoSetup demo;
  testsupport::TempDir dir;
  auto result = app::RunApp(apptest::DemoRunOptions(demo, dir.path()));
  ASSERT_EQ(result.Line(), "entered game") << testsupport::ReadFile(dir / "log.txt");
  // DemoRunOptions puts the data directory at `dir`/"data", which starts out absent, so this
  // manifest was written by the boot.
  auto installed = Runtime::VersionInfoObj::Parse(testsupport::ReadFile(dir / "data/version.json"));
  EXPECT_EQ(installed.resVer, "1.0.1");
  ASSERT_FALSE(installed.assets.empty());
  for (const auto& asset : installed.assets) {
    EXPECT_EQ(Runtime::Crc::Crc32FromFile((dir / "data" / asset.name).string()), asset.crc) << asset.name;
  }
  EXPECT_TRUE(fs::is_regular_file(dir / "data/en.mo"));
  auto requests = demo.server().requests();
  // Matches the whole line, status included: a request for the right path answered with 404 does
  // not count.
  auto asked = [&](const std::string& line) {
    return std::find(requests.begin(), requests.end(), line) != requests.end();
  };
  EXPECT_TRUE(asked("GET /version 200"));
  EXPECT_TRUE(asked("GET /Packs/Lang/Android/en/en.mo 200"));
  EXPECT_TRUE(asked("GET /Packs/Upgrade/Android/1.0.0_1.0.1.zip 200"));

  // The four boot reports reached the pinned report service (in flight together, in any order).
  std::vector<std::string> events;
  for (const auto& body : demo.reportServer().reports())
    events.push_back(nlohmann::json::parse(body)["eventName"].get<std::string>());
  // Byte order puts capitals before small letters, so "BootUp_start" sorts last. Comparing whole
  // vectors also catches a missing or a repeated report.
  std::sort(events.begin(), events.end());
  EXPECT_EQ(events, (std::vector<std::string>{"BootUp_Finish", "BootUp_UpgradeFinish", "BootUp_UpgradeStart",
                                              "BootUp_start"}));
}

}  // namespace
