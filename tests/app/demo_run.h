#pragma once

#include <filesystem>

#include "app/demo_setup.h"
#include "app/run_command.h"

namespace apptest {

// A headless boot of the demo app: frames back to back, English, the data directory `dir`/"data"
// and the log in `dir`/"log.txt".
inline app::RunOptions DemoRunOptions(const app::DemoSetup& demo, const std::filesystem::path& dir) {
  app::RunOptions options;
  options.appDir = demo.appDir().string();
  options.dataDir = (dir / "data").string();
  options.fps = 0;
  options.timeoutSeconds = 20;
  options.language = "en_US";
  options.logFile = (dir / "log.txt").string();
  options.until = app::RunUntil::Entered;
  return options;
}

}  // namespace apptest
