#pragma once

#include <filesystem>
#include <string>

#include "engine/screen.h"

namespace app {

// Pictures of the screen as PNG files in a folder, numbered in order and named after the scene
// that was showing: "0001-Splash.png", "0002-Upgrade.png", ..., "0042-Game-end.png".
class ScreenCapture {
 public:
  // Creates the folder; throws std::runtime_error when it cannot.
  explicit ScreenCapture(std::filesystem::path dir);

  // A picture of the screen as it was just drawn.
  void Take(const engine::Screen& screen, const std::string& scene) { Write(screen, scene); }
  // The last picture, whether or not the screen changed since the one before.
  void Finish(const engine::Screen& screen, const std::string& scene) { Write(screen, scene + "-end"); }
  int pictures() const { return count_; }

 private:
  void Write(const engine::Screen& screen, const std::string& name);

  std::filesystem::path dir_;
  int count_ = 0;
};

}  // namespace app
