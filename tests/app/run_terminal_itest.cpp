#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "app/terminal_text.h"
#include "support/temp_dir.h"

extern char** environ;

namespace {

struct TerminalRun {
  int exitCode;
  std::string screen;  // everything written to the terminal
};

// Runs the real executable on a pseudo terminal `columns` wide, as in a user's terminal window.
TerminalRun OnTerminal(std::vector<std::string> args, unsigned short columns) {
  args.insert(args.begin(), CARDSHELL_EXE);
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::vector<std::string> variables{"TERM=xterm"};
  for (char** variable = environ; *variable; ++variable)
    if (!std::string_view(*variable).starts_with("TERM=") &&
        !std::string_view(*variable).starts_with("COLUMNS="))
      variables.emplace_back(*variable);
  std::vector<char*> envp;
  for (auto& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);

  winsize size{};
  size.ws_col = columns;
  size.ws_row = 24;
  int terminal = -1;
  const pid_t pid = forkpty(&terminal, nullptr, nullptr, &size);
  if (pid == 0) {
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  TerminalRun run{-1, {}};
  if (pid < 0) return run;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(terminal, buffer, sizeof buffer);
    if (n > 0)
      run.screen.append(buffer, static_cast<std::size_t>(n));
    else if (n < 0 && errno == EINTR)
      continue;
    else
      break;  // EIO once the run has closed its side
  }
  int status = 0;
  waitpid(pid, &status, 0);
  close(terminal);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// The bar's drawings on the screen, in order: each one starts a cleared line with the bar.
std::vector<std::string> BarDrawings(const std::string& screen) {
  std::vector<std::string> drawings;
  const std::string clear = "\r\033[K";
  for (auto at = screen.find(clear); at != std::string::npos;) {
    const auto start = at + clear.size();
    at = screen.find(clear, start);
    auto drawing = screen.substr(start, at == std::string::npos ? std::string::npos : at - start);
    drawing = drawing.substr(0, drawing.find_first_of("\r\n"));
    if (drawing.starts_with("[")) drawings.push_back(drawing);
  }
  return drawings;
}

// Through the update's unpacking the bar counts the pack's files with one percentage, and it is
// full once they are all out, before the boot has ended.
TEST(CardshellRunOnATerminal, TheBarCountsTheUnpackedFilesAndEndsFull) {
  testsupport::TempDir dir;
  constexpr unsigned short kColumns = 70;
  auto run =
      OnTerminal({"run", "--fps", "0", "--until", "entered", "--data", (dir / "data").string()}, kColumns);
  ASSERT_EQ(run.exitCode, 0) << run.screen;
  ASSERT_NE(run.screen.find("entered game"), std::string::npos) << run.screen;
  const auto drawings = BarDrawings(run.screen);
  const std::regex unpacking(R"(\[[#.]+\] +(\d+)% unpacking (\d+)/(\d+) files)");
  std::vector<int> unpacked;
  std::size_t last = drawings.size();
  int listed = 0;
  for (std::size_t i = 0; i < drawings.size(); ++i) {
    EXPECT_LT(app::TerminalColumns(drawings[i]), kColumns) << drawings[i];
    std::smatch match;
    if (!std::regex_match(drawings[i], match, unpacking)) continue;
    unpacked.push_back(std::stoi(match[2]));
    listed = std::stoi(match[3]);
    EXPECT_EQ(std::stoi(match[1]), 100 * unpacked.back() / listed) << drawings[i];
    last = i;
  }
  ASSERT_GE(unpacked.size(), 2u) << run.screen;
  EXPECT_TRUE(std::is_sorted(unpacked.begin(), unpacked.end()));
  EXPECT_EQ(unpacked.back(), listed) << "every entry counted";
  for (std::size_t i = last; i < drawings.size(); ++i)
    EXPECT_NE(drawings[i].find("] 100% "), std::string::npos)
        << "full from the end of the unpacking on: " << drawings[i];
}

}  // namespace
