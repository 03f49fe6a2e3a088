#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/color32.h"
#include "engine/texture.h"
#include "engine/webcam/frame_source.h"

namespace engine {

// A texture showing a camera's picture. It plays the device the app was given
// (App::cameraSource()) and takes at most one new picture per engine frame, when it is first read
// in that frame. Until the first picture it is black at the requested size; then it has the size
// of the pictures the device delivers, which need not be the requested one.
class WebCamTexture final : public Texture {
 public:
  WebCamTexture(int requestedWidth, int requestedHeight, int requestedFPS);
  ~WebCamTexture() override;
  WebCamTexture(const WebCamTexture&) = delete;
  WebCamTexture& operator=(const WebCamTexture&) = delete;

  // Without a camera device playing shows nothing new.
  void Play();
  void Stop();
  bool isPlaying() const { return source_ != nullptr; }

  int requestedWidth() const { return request_.width; }
  int requestedHeight() const { return request_.height; }
  int requestedFPS() const { return request_.fps; }

  int width() const override;
  int height() const override;
  // A new picture arrived in this engine frame.
  bool didUpdateThisFrame() const;
  int videoRotationAngle() const;
  bool videoVerticallyMirrored() const;

  std::vector<Color32> GetPixels32() const;
  // Into `colors`, resized to width × height; the caller keeps its buffer from frame to frame.
  void GetPixels32(std::vector<Color32>& colors) const;
  // The current picture, width × height × 4 bytes, rows from the top.
  const std::vector<std::uint8_t>& pixels() const override;
  // The engine frame of the current picture, counted from 1; 0 before the first.
  std::uint64_t version() const override;

 private:
  void Refresh() const;

  CameraRequest request_;
  std::shared_ptr<FrameSource> source_;
  mutable CameraFrame frame_;
  mutable std::int64_t checkedFrame_ = -1;
  mutable std::int64_t updatedFrame_ = -1;
};

}  // namespace engine
