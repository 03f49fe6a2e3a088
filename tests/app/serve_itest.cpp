// `cardshell serve` as a user runs it: the address on its first line, ranges, the report endpoint
// printing each report, a clean stop on SIGTERM.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "hot_update_content.h"
#include "support/temp_dir.h"

namespace {

TEST(CardshellServe, ServesRangesAndPrintsReportsUntilStopped) {
  testsupport::TempDir dir;
  testsupport::WriteFile(dir / "www/Packs/a.bin", "0123456789");
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1);
    close(out[0]);
    execl(CARDSHELL_EXE, CARDSHELL_EXE, "serve", (dir / "www").c_str(), "--port", "0", nullptr);
    _exit(127);
  }
  close(out[1]);
  FILE* lines = fdopen(out[0], "r");
  char line[512];
  ASSERT_NE(fgets(line, sizeof line, lines), nullptr);
  std::string first = line;
  auto at = first.find(" at ");
  ASSERT_NE(at, std::string::npos) << first;
  auto url = first.substr(at + 4, first.find_last_not_of("\n") - at - 3);
  if (url.back() == '/') url.pop_back();

  EXPECT_EQ(apptest::Capture("curl -sf -r 3-5 " + url + "/Packs/a.bin"), "345");
  EXPECT_EQ(apptest::Capture("curl -s -o /dev/null -w '%{http_code}' -r 20- " + url + "/Packs/a.bin"), "416");
  EXPECT_EQ(apptest::Capture("curl -s -o /dev/null -w '%{http_code}' --path-as-is " + url + "/../etc/passwd"),
            "404");
  EXPECT_EQ(apptest::Capture("curl -s -o /dev/null -w '%{http_code}' -H 'Content-Type: application/json' -d "
                             "'{\"eventName\": \"BootUp_start\", \"elapseTime\": 0}' " +
                             url + "/gm/apigm/eventElapseTime/save"),
            "200");
  ASSERT_NE(fgets(line, sizeof line, lines), nullptr);
  EXPECT_NE(std::string(line).find("BootUp_start"), std::string::npos) << line;

  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status)) << "stops cleanly on SIGTERM";
  fclose(lines);
}

}  // namespace
