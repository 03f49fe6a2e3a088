// Kills `cardshell run` at many points of a hot update and boots again: every boot must end in the
// game with the persistent directory holding the new version's files, each matching its CRC.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "download/Crc.h"
#include "support/nginx.h"
#include "support/temp_dir.h"

extern char** environ;

namespace {
namespace fs = std::filesystem;
using nlohmann::json;

std::string Capture(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  char buffer[512];
  while (auto n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  pclose(pipe);
  return out;
}

void Tool(const std::string& args) {
  ASSERT_EQ(std::system((std::string(CARDSHELL_EXE) + " " + args + " >/dev/null").c_str()), 0) << args;
}

// The content of one hot update from 1.0.0 to 1.0.1: many files, so a kill lands in the middle
// of the download, the unpacking or the copying.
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
  void Publish(const std::string& base) {
    json document = {
        {"apps",
         {{"1001",
           {{"1", {{"status", "production"}, {"is_open_upgrade", true}, {"is_open_report", false}}}}}}},
        {"servers", {{"production", {{"res_url", base + "/"}}}}},
        {"langs", {{"android", {{"en", {{"mo", "en.mo"}, {"ab", ""}}}}}}},
        {"version",
         {{"android", json::parse(testsupport::ReadFile(dir_ / "www/Packs/Upgrade/Android/version.json"))}}}};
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

// Starts `args` with standard error on a pipe (returned in `errFd`) and standard output discarded.
pid_t Spawn(const std::vector<std::string>& args, int& errFd) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int fds[2];
  if (pipe(fds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  pid_t pid = -1;
  posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  errFd = fds[0];
  return pid;
}

// Reads the child's log until `marker` appears; false when the child ended first.
bool WaitForLine(int fd, const std::string& marker) {
  std::string seen;
  char buffer[4096];
  while (true) {
    auto n = read(fd, buffer, sizeof buffer);
    if (n <= 0) return false;
    seen.append(buffer, static_cast<std::size_t>(n));
    if (seen.find(marker) != std::string::npos) return true;
  }
}

TEST(CrashSafety, EveryBootAfterAKillEndsInTheGameWithTheNewVersionInstalled) {
  HotUpdateContent content;
  testsupport::Nginx nginx(content.www());
  auto base = nginx.Url("/");
  base.pop_back();
  content.Publish(base);
  testsupport::TempDir data;
  std::vector<std::string> run = {CARDSHELL_EXE, "run",
                                  "--fps",       "0",
                                  "--timeout",   "60",
                                  "--language",  "en_US",
                                  "--app",       content.app().string(),
                                  "--data",      data.path().string()};
  // Download, unpacking and copying take some tens of milliseconds once the download has started:
  // each boot is killed a little later into that stretch, going on from what the last one left.
  int killed = 0;
  for (int round = 0; round < 16; ++round) {
    int errFd = -1;
    auto pid = Spawn(run, errFd);
    ASSERT_GT(pid, 0);
    if (WaitForLine(errFd, "开始热更资源下载")) {
      std::this_thread::sleep_for(std::chrono::milliseconds(round * 6));
      killed += kill(pid, SIGKILL) == 0;
    }
    close(errFd);
    waitpid(pid, nullptr, 0);
  }
  EXPECT_GT(killed, 3) << "too few boots were interrupted during the update";
  std::cout << killed << " boots killed during the update\n";
  std::string command;
  for (auto& a : run) command += a + " ";
  auto out = Capture(command + "2>/dev/null");
  EXPECT_EQ(out, "entered game\n");

  auto installed = json::parse(testsupport::ReadFile(data.path() / "version.json"));
  EXPECT_EQ(installed["resVer"], "1.0.1");
  for (const auto& asset : content.manifest()["assets"]) {
    auto path = data.path() / asset["name"].get<std::string>();
    ASSERT_TRUE(fs::exists(path)) << path;
    EXPECT_EQ(Runtime::Crc::Crc32FromFile(path.string()), asset["crc"].get<std::uint32_t>()) << path;
  }
  for (auto& entry : fs::directory_iterator(data.path()))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos)
        << "left behind: " << entry.path();
}

}  // namespace
