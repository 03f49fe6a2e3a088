#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

// What a camera texture asks its device for; the device may deliver another size.
struct CameraRequest {
  int width = 0;
  int height = 0;
  int fps = 0;
};

// One picture from a camera: 8-bit RGBA, rows from the top, with how the device holds it.
struct CameraFrame {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width × height × 4
  int rotationAngle = 0;           // clockwise degrees the picture must turn to stand upright
  bool verticallyMirrored = false;
};

// A camera device: the platform's, a folder of pictures, or a test's hand.
class FrameSource {
 public:
  virtual ~FrameSource() = default;
  virtual void Start(const CameraRequest& request) = 0;
  virtual void Stop() = 0;
  // The next picture when one is ready; asked at most once per engine frame while started.
  virtual std::optional<CameraFrame> TakeFrame() = 0;
};

}  // namespace engine
