#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <optional>
#include <string>

#include "app/run_summary.h"
#include "app/upgrade_autopilot.h"
#include "boot/BootOutcome.h"

namespace app {

// Where a run stops: when the game ends (it quits the app, or cannot start), or at the hand-over.
enum class RunUntil { Ended, Entered };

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
  std::string cameraDir;  // the pictures the camera delivers; empty: no camera
  // Called once the boot has entered the game, while the engine still runs (before it is torn
  // down): the game goes on from there, so what it would do next can be run here.
  std::function<void()> inGame;
  RunUntil until = RunUntil::Ended;
  std::string screen;      // "WIDTHxHEIGHT"; empty: the engine's 1280 x 720
  std::string captureDir;  // empty: no pictures
  std::string summary;     // "json": the run's summary, printed before its last line
};

// How a run ended: the outcome the flow reported (none when the run timed out first), and
// whether the game, once entered, quit the app.
struct BootResult {
  std::optional<Runtime::BootOutcome> outcome;
  bool gameEnded = false;
  bool interrupted = false;  // Ctrl-C or SIGTERM stopped the run
  // Its outcome is filled from Line() by the caller; its file counts only with `summary` asked for.
  RunSummary summary;
  // The last line of standard output and the exit status.
  std::string Line() const;
  int ExitCode() const;
};

// Boots the headless engine: splash, "Upgrade", the hand-over, then the game until it quits the
// app (or, with RunUntil::Entered, until the hand-over), unless the boot or the game ends otherwise.
BootResult RunApp(const RunOptions& options);

// `cardshell run`.
void AddRunCommand(CLI::App& root);

}  // namespace app
