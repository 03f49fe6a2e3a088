#include "ui/EasyWebCamTexture.h"

#include <cstring>
#include <exception>
#include <span>
#include <stdexcept>

#include "engine/base64.h"
#include "engine/image_decode.h"
#include "engine/log.h"
#include "engine/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/webcam/qr_decoder.h"
#include "sdk/NativeInterface.h"

namespace Runtime {
namespace {

std::span<const std::uint8_t> Bytes(const std::vector<engine::Color32>& colors) {
  return {reinterpret_cast<const std::uint8_t*>(colors.data()), colors.size() * sizeof(engine::Color32)};
}

}  // namespace

EasyWebCamTexture::~EasyWebCamTexture() { StopReader(); }

void EasyWebCamTexture::Start() { StartCoroutine(StartUp()); }

engine::Routine EasyWebCamTexture::StartUp() {
  co_await engine::EndOfFrame();
  const engine::Rect rect = engine::WorldFrameOf(*gameObject()).rect;
  const int width = static_cast<int>(rect.width);
  const int height = static_cast<int>(rect.height);
  wcTexture_ = std::make_shared<engine::WebCamTexture>(width, height, fps);
  wcTexture_->Play();
  if (auto image = gameObject()->GetComponent<engine::RawImage>()) image->setTexture(wcTexture_);
  colors_.assign(static_cast<std::size_t>(width > 0 ? width : 0) * (height > 0 ? height : 0),
                 engine::Color32{});
  scanWidth_ = width;
  scanHeight_ = height;
  co_await engine::EndOfFrame();
  StartReader();
}

void EasyWebCamTexture::Update() {
  if (!wcTexture_) return;
  FollowCamera();
  if (isCompleted_.load() == 1) {
    if (onScanCompleted) onScanCompleted(scanResult_);
    // The reader ended when it published the text; this only collects it.
    StopReader();
    return;
  }
  if (wcTexture_->didUpdateThisFrame() && canScan_.load() == 0) HandOverFrame();
}

void EasyWebCamTexture::FollowCamera() {
  engine::Transform& rect = transform();
  rect.localEulerAngles = {0, 0, isRotate ? -static_cast<float>(wcTexture_->videoRotationAngle()) : 0.0f};
  const bool flip = isFlip && wcTexture_->videoVerticallyMirrored();
  rect.localScale = {1, flip ? -1.0f : 1.0f, 1};
  const auto width = static_cast<float>(wcTexture_->width());
  const auto height = static_cast<float>(wcTexture_->height());
  rect.sizeDelta = isResize ? engine::Vector2{height, width} : engine::Vector2{width, height};
}

void EasyWebCamTexture::HandOverFrame() {
  // The buffer takes the size of the frame the camera delivered, which may not be the requested one.
  wcTexture_->GetPixels32(colors_);
  scanWidth_ = wcTexture_->width();
  scanHeight_ = wcTexture_->height();
  canScan_.exchange(1);
  // Taking the lock once orders the exchange before a reader's check and its sleep, so the
  // notice cannot fall between them and be lost.
  { std::lock_guard lock(handOver_); }
  frameHandedOver_.notify_one();
}

void EasyWebCamTexture::StartReader() {
  StopReader();
  childThread_ = std::jthread([this](std::stop_token stop) { ReadLoop(stop); });
}

void EasyWebCamTexture::StopReader() {
  if (!childThread_.joinable()) return;
  childThread_.request_stop();
  childThread_.join();
  childThread_ = {};
}

void EasyWebCamTexture::ReadLoop(std::stop_token stop) {
  const QrScanDecoder decode = decoderFactory(stop);
  std::optional<std::string> text;
  while (!text) {
    {
      std::unique_lock lock(handOver_);
      if (!frameHandedOver_.wait(lock, stop, [this] { return canScan_.load() == 1; })) return;
    }
    text = DecodeGuarded(decode);
    // An abandoned scan reports nothing: whoever stopped the reader has moved on.
    if (stop.stop_requested()) return;
    if (!text) {
      canScan_.exchange(0);
      canScan_.notify_all();
    }
  }
  scanResult_ = std::move(*text);
  isCompleted_.exchange(1);
  isCompleted_.notify_all();
}

std::optional<std::string> EasyWebCamTexture::DecodeGuarded(const QrScanDecoder& decode) {
  try {
    return decode(Bytes(colors_), scanWidth_, scanHeight_);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("EasyWebCamTexture: decoding a frame failed: ") + e.what());
    return std::nullopt;
  }
}

void EasyWebCamTexture::OnDestroy() {
  StopReader();
  if (wcTexture_) wcTexture_->Stop();
  wcTexture_.reset();
}

const std::vector<engine::Color32>* EasyWebCamTexture::GetPixels32() {
  if (!wcTexture_) return nullptr;
  if (BufferIsMine()) wcTexture_->GetPixels32(colors_);
  return &colors_;
}

void EasyWebCamTexture::Reset() {
  // The old reader goes first: one that is just publishing a text could otherwise set the flag
  // again after it was cleared.
  StopReader();
  isCompleted_.exchange(0);
  canScan_.exchange(0);
  StartReader();
}

void EasyWebCamTexture::FromPhotoLibrary(int quality) {
  engine::Ref<EasyWebCamTexture> self = this;
  NativeInterface::PickImageFromPhotoLibrary(quality, [self](const std::string& base64, int, int) {
    if (self) self->ScanPicked(base64);
  });
}

void EasyWebCamTexture::ScanPicked(const std::string& base64) {
  std::optional<std::string> text;
  try {
    std::vector<std::uint8_t> bytes;
    if (auto at = engine::DecodeBase64(base64, bytes))
      throw std::runtime_error("not Base64 at character " + std::to_string(*at));
    // The picture's own size: a width and height that disagree with it would read past its pixels.
    engine::DecodedImage picture =
        engine::DecodeImage(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    text = engine::QrDecoder().Decode(picture.rgba, picture.width, picture.height);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("EasyWebCamTexture: the picked picture cannot be read: ") + e.what());
  }
  if (onScanCompleted) onScanCompleted(text);
}

}  // namespace Runtime
