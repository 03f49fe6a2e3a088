#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include "app/content_server.h"
#include "app/demo_setup.h"
#include "content_tools.h"
#include "download/Crc.h"
#include "support/temp_dir.h"
#include "upgrade/VersionInfoObj.h"

namespace {
namespace fs = std::filesystem;
using apptest::CommandOutput;

std::string Fetch(const std::string& url) { return CommandOutput("curl -sf " + url); }

TEST(DemoSetup, ServesTheDemoContentAtTheAddressTheAppDirectoryNames) {
  app::DemoSetup demo;
  EXPECT_TRUE(demo.serverUrl().starts_with("http://127.0.0.1:")) << demo.serverUrl();
  auto config = nlohmann::json::parse(testsupport::ReadFile(demo.appDir() / "resources/appconfig.json"));
  EXPECT_EQ(config["configs"][0]["server_list"][0], demo.serverUrl());
  EXPECT_TRUE(fs::is_regular_file(demo.appDir() / "resources/version.json"));
  EXPECT_TRUE(fs::is_regular_file(demo.appDir() / "shipped/notice.txt"));

  auto document = nlohmann::json::parse(Fetch(demo.serverUrl() + "/version"));
  EXPECT_EQ(document["servers"]["production"]["res_url"], demo.serverUrl());
  auto upgrade = demo.serverUrl() + "/Packs/Upgrade/" + app::DemoSetup::platform();
  auto manifest = Runtime::VersionInfoObj::Parse(Fetch(upgrade + "/version.json"));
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
  fs::path appDir;
  std::string url;
  {
    app::DemoSetup demo;
    appDir = demo.appDir();
    url = demo.serverUrl();
  }
  EXPECT_FALSE(fs::exists(appDir.parent_path()));
  EXPECT_EQ(Fetch(url + "/version"), "");
}

}  // namespace
