#pragma once

#include <string>

#include "upgrade/UnpackCount.h"

namespace app {

// What the terminal's bar shows of the upgrade scene's bar and text line.
struct ProgressView {
  float value;
  std::string text;
};

// The scene's bar and text, except around the unpacking: the scene's bar follows the position in
// the archive and stops short of full, so the terminal counts entries while it runs and shows the
// bar full once every entry is out, until the next download or retry window.
ProgressView UpgradeProgressView(float sceneValue, const std::string& sceneText,
                                 const Runtime::UnpackCount& count);

}  // namespace app
