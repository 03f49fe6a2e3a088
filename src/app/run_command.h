#pragma once

#include <CLI/CLI.hpp>
#include <string>

namespace app {

struct RunOptions {
  std::string appDir;   // empty: the embedded demo app
  std::string dataDir;  // empty: a temporary directory, removed afterwards
  std::string platform = "Android";
  double fps = 60;
  double timeoutSeconds = 60;
  std::string logFile;
  std::string language;  // the system language the host layer reports; empty: the environment's
};

// How a boot ended, printed as the last line of standard output.
enum class BootEnd { EnteredGame, Quit, TimedOut };

// Boots the headless engine: splash, "Upgrade", the hand-over, until the game has started.
BootEnd RunApp(const RunOptions& options);

// `cardshell run`.
void AddRunCommand(CLI::App& root);

}  // namespace app
