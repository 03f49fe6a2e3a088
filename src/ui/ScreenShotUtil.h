#pragma once

#include <string>

#include "engine/object.h"
#include "engine/routine.h"

namespace Runtime {

// Screen captures for sharing.
class ScreenShotUtil {
 public:
  // Saves the screen area under the rectangle `rect` as a JPEG file at `savePath` (an older file
  // there is replaced), once the frame is drawn; the routine ends once the file exists. A
  // rectangle without a canvas above it, one gone before the frame's end, one of no pixels or one
  // wholly off the screen, and a file that cannot be written, are logged and save nothing.
  static engine::Routine ScreenCaptureByUI(engine::GameObject* rect, std::string savePath);
};

}  // namespace Runtime
