// The front executable as a user runs it: the content tools start without the runtime's
// libraries, every other command is the runtime's, and a front without its runtime says so.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "hot_update_content.h"
#include "support/nginx.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// What a content tool has no use for: the Lua host, the web client, protobuf, the renderer's
// fonts, the QR codes and the JVM.
const std::vector<std::string> kRuntimeLibraries = {"libcurl",     "libprotobuf", "liblua",
                                                    "libfreetype", "libZXing",    "libjvm"};

// The dynamic linker's account of the objects it loaded, for the processes traced into `log`
// (one file per process).
std::string LoadedBy(const fs::path& log) {
  std::string text;
  for (const auto& file : fs::directory_iterator(log)) text += testsupport::ReadFile(file.path());
  return text;
}

// Where a traced process writes that account (LD_DEBUG_OUTPUT adds the process id).
std::string TraceFile(const fs::path& log) {
  fs::create_directories(log);
  return (log / "ld").string();
}

std::string Traced(const fs::path& log) { return "LD_DEBUG=files LD_DEBUG_OUTPUT=" + TraceFile(log) + " "; }

void ExpectNoRuntimeLibrary(const std::string& loaded, const std::string& what) {
  ASSERT_NE(loaded.find("libstdc++"), std::string::npos) << what << ": no trace";
  for (const auto& library : kRuntimeLibraries)
    EXPECT_EQ(loaded.find("file=" + library), std::string::npos) << what << " loads " << library;
}

// `cardshell serve DIR` traced into `log`, stopped once it says where it serves.
void ServeUntilReady(const fs::path& dir, const fs::path& log) {
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  const std::string trace = TraceFile(log);
  pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1);
    close(out[0]);
    setenv("LD_DEBUG", "files", 1);
    setenv("LD_DEBUG_OUTPUT", trace.c_str(), 1);
    execl(CARDSHELL_EXE, CARDSHELL_EXE, "serve", dir.c_str(), "--port", "0", nullptr);
    _exit(127);
  }
  close(out[1]);
  FILE* lines = fdopen(out[0], "r");
  char line[512];
  EXPECT_NE(fgets(line, sizeof line, lines), nullptr);
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  fclose(lines);
}

TEST(Front, TheContentToolsStartWithoutTheRuntimesLibraries) {
  testsupport::TempDir dir;
  testsupport::WriteFile(dir / "content/a.bin", std::string(4096, 'a'));
  testsupport::WriteFile(dir / "small.po",
                         "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                         "msgid \"a\"\nmsgstr \"b\"\n");
  ASSERT_EQ(
      testsupport::RunCommand({"msgfmt", "-o", (dir / "small.mo").string(), (dir / "small.po").string()}), 0);
  const std::string content = (dir / "content").string();
  // In order: pack reads the manifest that manifest writes.
  const std::vector<std::string> tools = {
      "--help",
      "crc " + content + "/a.bin",
      "mo dump " + (dir / "small.mo").string(),
      "hand eval --hand 'Kh Td' --board '2c 3s 4d'",
      "manifest " + content + " --app-ver 1.0.0 --res-ver 1.0.1 -o " + content + "/version.json",
      "pack " + content + " --from 1.0.0 --to 1.0.1 -o " + (dir / "packs").string(),
  };
  for (std::size_t i = 0; i < tools.size(); ++i) {
    const auto log = dir / ("log" + std::to_string(i));
    const auto command = Traced(log) + CARDSHELL_EXE + " " + tools[i] + " >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << tools[i];
    ExpectNoRuntimeLibrary(LoadedBy(log), tools[i]);
  }
  ServeUntilReady(dir / "content", dir / "serve-log");
  ExpectNoRuntimeLibrary(LoadedBy(dir / "serve-log"), "serve");
}

TEST(Front, EveryOtherCommandIsTheRuntimesOwn) {
  testsupport::TempDir dir;
  // Both list the same commands, and what follows a handed-over command, --help included, is the
  // runtime's to read.
  for (const char* args : {"--help", "run --help", "bundle list --help", "lua --help"})
    EXPECT_EQ(apptest::Capture(std::string(CARDSHELL_EXE) + " " + args),
              apptest::Capture(std::string(CARDSHELL_RUNTIME_EXE) + " " + args))
        << args;
  EXPECT_EQ(std::system((std::string(CARDSHELL_EXE) + " bundle nothing 2>/dev/null").c_str()) >> 8, 2)
      << "the runtime's usage error";
  const auto log = dir / "log";
  ASSERT_EQ(std::system((Traced(log) + CARDSHELL_EXE + " run --help >/dev/null").c_str()), 0);
  EXPECT_NE(LoadedBy(log).find("file=libprotobuf"), std::string::npos) << "run is not the runtime's";
}

TEST(Front, AFrontWithoutItsRuntimeSaysSoAndStillRunsItsTools) {
  testsupport::TempDir dir;
  fs::create_directories(dir / "bin");
  fs::copy_file(CARDSHELL_EXE, dir / "bin/cardshell");
  testsupport::WriteFile(dir / "a.bin", "a");
  const std::string front = (dir / "bin/cardshell").string();
  EXPECT_EQ(std::system((front + " crc " + (dir / "a.bin").string() + " >/dev/null").c_str()), 0);
  const auto err = dir / "err.txt";
  EXPECT_EQ(std::system((front + " run --fps 0 2>" + err.string()).c_str()) >> 8, 1);
  EXPECT_EQ(testsupport::ReadFile(err),
            "cardshell: the runtime is missing: no lib/cardshell/cardshell-runtime above " + front + "\n");
}

}  // namespace
