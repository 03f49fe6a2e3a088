#include "engine/webcam/web_cam_texture.h"

#include <cstring>

#include "engine/engine.h"

namespace engine {
namespace {

std::int64_t CurrentFrame() { return Engine::Get().time().frameCount(); }

bool Whole(const CameraFrame& frame) {
  return frame.width > 0 && frame.height > 0 &&
         frame.rgba.size() == static_cast<std::size_t>(frame.width) * frame.height * 4;
}

}  // namespace

WebCamTexture::WebCamTexture(int requestedWidth, int requestedHeight, int requestedFPS)
    : request_{requestedWidth, requestedHeight, requestedFPS} {
  frame_.width = requestedWidth > 0 ? requestedWidth : 0;
  frame_.height = requestedHeight > 0 ? requestedHeight : 0;
  frame_.rgba.assign(static_cast<std::size_t>(frame_.width) * frame_.height * 4, 0);
}

WebCamTexture::~WebCamTexture() { Stop(); }

void WebCamTexture::Play() {
  if (source_) return;
  source_ = Engine::Get().app().cameraSource();
  if (!source_) return;
  // A picture the device had before this start belongs to no frame of this run.
  checkedFrame_ = CurrentFrame() - 1;
  source_->Start(request_);
}

void WebCamTexture::Stop() {
  if (!source_) return;
  auto source = std::move(source_);
  source->Stop();
}

void WebCamTexture::Refresh() const {
  if (!source_) return;
  const std::int64_t now = CurrentFrame();
  if (checkedFrame_ == now) return;
  checkedFrame_ = now;
  auto frame = source_->TakeFrame();
  // A device's broken picture is dropped: the texture keeps showing the last whole one.
  if (!frame || !Whole(*frame)) return;
  frame_ = std::move(*frame);
  updatedFrame_ = now;
}

std::uint64_t WebCamTexture::version() const {
  Refresh();
  return static_cast<std::uint64_t>(updatedFrame_ + 1);
}

int WebCamTexture::width() const {
  Refresh();
  return frame_.width;
}

int WebCamTexture::height() const {
  Refresh();
  return frame_.height;
}

bool WebCamTexture::didUpdateThisFrame() const {
  Refresh();
  return source_ && updatedFrame_ == CurrentFrame();
}

int WebCamTexture::videoRotationAngle() const {
  Refresh();
  return frame_.rotationAngle;
}

bool WebCamTexture::videoVerticallyMirrored() const {
  Refresh();
  return frame_.verticallyMirrored;
}

const std::vector<std::uint8_t>& WebCamTexture::pixels() const {
  Refresh();
  return frame_.rgba;
}

std::vector<Color32> WebCamTexture::GetPixels32() const {
  std::vector<Color32> colors;
  GetPixels32(colors);
  return colors;
}

void WebCamTexture::GetPixels32(std::vector<Color32>& colors) const {
  const auto& bytes = pixels();
  colors.resize(bytes.size() / 4);
  if (!bytes.empty()) std::memcpy(colors.data(), bytes.data(), bytes.size());
}

}  // namespace engine
