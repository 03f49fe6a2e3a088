#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <optional>
#include <string>

#include "app/upgrade_autopilot.h"
#include "boot/BootOutcome.h"

namespace app {

struct RunOptions {
  std::string appDir;   // empty: the embedded demo app
  std::string dataDir;  // empty: a temporary directory, removed afterwards
  std::string platform = "Android";
  double fps = 60;
  double timeoutSeconds = 60;
  std::string logFile;
  std::string language;  // the system language the host layer reports; empty: the environment's
  UpdateAnswer onUpdate = UpdateAnswer::Now;
  int retries = 0;
  // Called once the boot has entered the game, while the engine still runs (before it is torn
  // down): the game goes on from there, so what it would do next can be run here.
  std::function<void()> inGame;
};

// How a boot ended: the outcome the flow reported, or none when the run timed out first.
struct BootResult {
  std::optional<Runtime::BootOutcome> outcome;
  // The last line of standard output and the exit status.
  std::string Line() const;
  int ExitCode() const;
};

// Boots the headless engine: splash, "Upgrade", the hand-over, until the game has started or the
// boot ends otherwise.
BootResult RunApp(const RunOptions& options);

// `cardshell run`.
void AddRunCommand(CLI::App& root);

}  // namespace app
