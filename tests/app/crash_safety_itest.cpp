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
#include "hot_update_content.h"
#include "support/nginx.h"
#include "support/temp_dir.h"

extern char** environ;

namespace {
namespace fs = std::filesystem;
using apptest::Capture;
using apptest::HotUpdateContent;
using nlohmann::json;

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
                                  "--data",      data.path().string(),
                                  "--until",     "entered"};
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
