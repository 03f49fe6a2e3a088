#pragma once

#include <deque>
#include <optional>
#include <utility>

#include "engine/image_decode.h"
#include "engine/webcam/frame_source.h"

namespace testsupport {

// A camera device a test hands pictures to: each fed picture is delivered once, in order, one per
// frame, while the camera is started.
class FedCamera : public engine::FrameSource {
 public:
  void Start(const engine::CameraRequest& request) override {
    started = true;
    lastRequest = request;
    ++starts;
  }
  void Stop() override {
    started = false;
    ++stops;
  }
  std::optional<engine::CameraFrame> TakeFrame() override {
    if (!started || waiting_.empty()) return std::nullopt;
    auto frame = std::move(waiting_.front());
    waiting_.pop_front();
    return frame;
  }

  void Feed(engine::CameraFrame frame) { waiting_.push_back(std::move(frame)); }
  void Feed(const engine::DecodedImage& picture) {
    Feed(engine::CameraFrame{picture.width, picture.height, picture.rgba});
  }
  std::size_t waiting() const { return waiting_.size(); }

  bool started = false;
  int starts = 0;
  int stops = 0;
  engine::CameraRequest lastRequest;

 private:
  std::deque<engine::CameraFrame> waiting_;
};

}  // namespace testsupport
