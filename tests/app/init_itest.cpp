// `cardshell init` as a new publisher uses it: serve the site it writes, run the app it writes,
// and the app boots through the update to the new version's game.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <string>

#include "hot_update_content.h"
#include "support/ports.h"
#include "support/temp_dir.h"

namespace {

// `cardshell serve` in the background for the life of the object.
class Server {
 public:
  Server(const std::filesystem::path& root, int port) {
    pid_ = fork();
    if (pid_ == 0) {
      const auto portText = std::to_string(port);
      freopen("/dev/null", "w", stdout);
      execl(CARDSHELL_EXE, CARDSHELL_EXE, "serve", root.c_str(), "--port", portText.c_str(), nullptr);
      _exit(127);
    }
  }
  ~Server() {
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }

 private:
  pid_t pid_ = -1;
};

TEST(CardshellInit, TheStarterAppBootsThroughItsUpdateFromTheStarterSite) {
  testsupport::TempDir dir;
  const int port = testsupport::FreePort();
  const auto url = "http://127.0.0.1:" + std::to_string(port);
  apptest::Tool("init " + dir.path().string() + " --url " + url);
  Server server(dir / "site", port);
  ASSERT_TRUE(testsupport::WaitForPort(port, 10));

  const auto data = dir / "data";
  const auto out = apptest::Capture(std::string(CARDSHELL_EXE) + " run --app " + (dir / "app").string() +
                                    " --data " + data.string() + " --fps 0 --timeout 30 --language en_US 2>" +
                                    (dir / "log.txt").string() + "; echo exit $?");
  EXPECT_EQ(out, "starter game 1.0.1: resources 1.0.1\ngame ended\nexit 0\n")
      << testsupport::ReadFile(dir / "log.txt");
  EXPECT_EQ(nlohmann::json::parse(testsupport::ReadFile(data / "version.json"))["resVer"], "1.0.1");
  EXPECT_TRUE(std::filesystem::exists(data / "lua_scripts.unity3d")) << "the updated scripts installed";

  // The next boot is up to date and runs the installed game again.
  const auto again = apptest::Capture(std::string(CARDSHELL_EXE) + " run --app " + (dir / "app").string() +
                                      " --data " + data.string() + " --fps 0 --timeout 30 2>/dev/null");
  EXPECT_EQ(again, "starter game 1.0.1: resources 1.0.1\ngame ended\n");
}

}  // namespace
