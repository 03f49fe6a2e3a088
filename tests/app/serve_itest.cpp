// `cardshell serve` as a user runs it: the address on its first line, ranges, the report endpoint
// printing each report, a clean stop on SIGTERM.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "hot_update_content.h"
#include "support/temp_dir.h"

namespace {

TEST(CardshellServe, ServesRangesAndPrintsReportsUntilStopped) {
  testsupport::TempDir dir;
  testsupport::WriteFile(dir / "www/Packs/a.bin", "0123456789");
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  fcntl(out[1], F_SETPIPE_SZ, 1 << 20);  // room for a 64 KB report line while curl waits for its answer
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

  // Ranges it cannot read are ignored, as curl expects of a file server; one past the end says why.
  for (const auto* range : {"items=0-3", "bytes=abc", "bytes=99999999999999999999-"})
    EXPECT_EQ(apptest::Capture("curl -sf -H 'Range: " + std::string(range) + "' " + url + "/Packs/a.bin"),
              "0123456789")
        << range;
  auto unsatisfiable = apptest::Capture("curl -s -D - -o /dev/null -r 20- " + url + "/Packs/a.bin");
  EXPECT_NE(unsatisfiable.find("Content-Range: bytes */10"), std::string::npos) << unsatisfiable;

  // A report nested as deep as its size allows is printed as text, and the server stays up.
  const std::size_t depth = 32 * 1024;
  testsupport::WriteFile(dir / "nested.json", std::string(depth, '[') + std::string(depth, ']'));
  EXPECT_EQ(apptest::Capture("curl -s -o /dev/null -w '%{http_code}' -H 'Content-Type: application/json' "
                             "--data-binary @" +
                             (dir / "nested.json").string() + " " + url + "/gm/apigm/eventElapseTime/save"),
            "200");
  char* report = nullptr;
  std::size_t capacity = 0;
  ASSERT_GT(getline(&report, &capacity, lines), 0);
  EXPECT_EQ(std::string(report).substr(0, 12), "report: [[[[");
  EXPECT_EQ(std::string(report).size(), std::string("report: \n").size() + 2 * depth);
  free(report);
  EXPECT_EQ(apptest::Capture("curl -sf " + url + "/Packs/a.bin"), "0123456789");

  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status)) << "stops cleanly on SIGTERM";
  fclose(lines);
}

}  // namespace
