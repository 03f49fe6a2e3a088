#pragma once

// The content of one hot update from 1.0.0 to 1.0.1 served by nginx: many files, so a kill lands
// in the middle of the download, the unpacking or the copying; the remote document, a language
// pack, and an app directory pointing at the server. Built with the real tools at test time.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "support/nginx.h"
#include "support/temp_dir.h"

namespace apptest {

namespace fs = std::filesystem;
using nlohmann::json;

inline std::string Capture(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  char buffer[512];
  while (auto n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  pclose(pipe);
  return out;
}

inline void Tool(const std::string& args) {
  ASSERT_EQ(std::system((std::string(CARDSHELL_EXE) + " " + args + " >/dev/null").c_str()), 0) << args;
}

class HotUpdateContent {
 public:
  HotUpdateContent() {
    auto next = dir_ / "next";
    fs::create_directories(next);
    std::mt19937 random(7);  // incompressible content, so the pack is as large as its files
    for (int i = 0; i < 400; ++i) {
      std::string bytes(32 * 1024, '\0');
      for (auto& c : bytes) c = static_cast<char>(random());
      testsupport::WriteFile(next / ("res_" + std::to_string(i) + ".bin"), bytes);
    }
    Tool("manifest " + next.string() + " --app-ver 1.0.0 --res-ver 1.0.1 -o " +
         (next / "version.json").string());
    auto platform = dir_ / "www/Packs/Upgrade/Android";
    fs::create_directories(platform);
    testsupport::WriteFile(platform / "version.json", testsupport::ReadFile(next / "version.json"));
    Tool("pack " + next.string() + " --from 1.0.0 --to 1.0.1 -o " + platform.string() + " --manifest " +
         (platform / "version.json").string());
    manifest_ = json::parse(testsupport::ReadFile(next / "version.json"));
    fs::create_directories(dir_ / "www/Packs/Lang/Android/en");
    testsupport::WriteFile(dir_ / "en.po",
                           "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                           "msgid \"确定\"\nmsgstr \"OK\"\n");
    EXPECT_EQ(testsupport::RunCommand({"msgfmt", "-o", (dir_ / "www/Packs/Lang/Android/en/en.mo").string(),
                                       (dir_ / "en.po").string()}),
              0);
    fs::copy_file(dir_ / "www/Packs/Lang/Android/en/en.mo", dir_ / "www/Packs/Lang/default.mo");
  }

  // Writes the remote document and the app directory once the server's address is known.
  // A `lowestResVer` above 1.0.0 makes the installed resources too old: the store update follows.
  void Publish(const std::string& base, const std::string& lowestResVer = "1.0.0",
               const std::string& storeUrl = "market://details?id=com.example.cardshell.demo") {
    auto remoteManifest = json::parse(testsupport::ReadFile(dir_ / "www/Packs/Upgrade/Android/version.json"));
    remoteManifest["lowestResVer"] = lowestResVer;
    json document = {
        {"apps",
         {{"1001",
           {{"store_url", storeUrl},
            {"1", {{"status", "production"}, {"is_open_upgrade", true}, {"is_open_report", false}}}}}}},
        {"servers", {{"production", {{"res_url", base + "/"}}}}},
        {"langs", {{"android", {{"en", {{"mo", "en.mo"}, {"ab", ""}}}}}}},
        {"version", {{"android", remoteManifest}}}};
    testsupport::WriteFile(dir_ / "www/cfg/version", document.dump());
    json config = {{"select", 0},
                   {"configs",
                    {{{"name", "crash[development]"},
                      {"appid", "1001"},
                      {"build_id", 1},
                      {"res_version", "1.0.0"},
                      {"server_list", {base + "/cfg"}},
                      {"upgrade_url_list", {base + "/"}},
                      {"is_open_upgrade", true},
                      {"use_remote_config", true}}}}};
    testsupport::WriteFile(dir_ / "app/resources/appconfig.json", config.dump());
    testsupport::WriteFile(dir_ / "app/resources/version.json",
                           R"({"appVer": "1.0.0", "resVer": "1.0.0", "lowestResVer": "1.0.0",
                               "sentientResVer": "1.0.0", "assets": []})");
  }

  fs::path www() const { return dir_ / "www"; }
  fs::path app() const { return dir_ / "app"; }
  const json& manifest() const { return manifest_; }

 private:
  testsupport::TempDir dir_;
  json manifest_;
};

}  // namespace apptest
