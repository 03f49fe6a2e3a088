#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/color32.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/webcam/web_cam_texture.h"
#include "ui/QrScanDecoder.h"

namespace Runtime {

// Shows the camera's picture in the object's raw image and decodes QR codes from it on a reader
// thread, or from a picture the user picks from the photo library.
//
// Hand-over: the main thread writes `colors` and the scan size only while canScan is 0, then sets
// it to 1; the reader reads them only while it is 1 and gives them back by setting it to 0, or
// keeps them, stores the text and sets isCompleted to 1. The reader sleeps on a condition variable
// until a frame is handed over (or it is asked to stop), instead of polling.
class EasyWebCamTexture : public engine::Component {
 public:
  using ScanCompleted = std::function<void(const std::optional<std::string>&)>;

  EasyWebCamTexture() = default;
  ~EasyWebCamTexture() override;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Null without a camera. Otherwise the current picture, copied into `colors` unless the reader
  // holds that buffer (it then shows the picture being decoded).
  const std::vector<engine::Color32>* GetPixels32();
  // Scanning starts over: the flags go back to 0 and a new reader replaces the old one.
  void Reset();
  // The picture the user picks is decoded on the main thread; onScanCompleted gets its text, or
  // nothing when it holds no code (or cannot be read).
  void FromPhotoLibrary(int quality);

  const std::shared_ptr<engine::WebCamTexture>& WCTexture() const { return wcTexture_; }
  bool DidUpdateThisFrame() const { return wcTexture_ && wcTexture_->didUpdateThisFrame(); }
  int ScanWidth() const { return scanWidth_; }
  int ScanHeight() const { return scanHeight_; }
  // The two flags, to read (or to wait on: each change by the reader is notified).
  const std::atomic<std::int32_t>& canScan() const { return canScan_; }
  const std::atomic<std::int32_t>& isCompleted() const { return isCompleted_; }

  bool isRotate = true;
  bool isResize = false;
  bool isFlip = true;
  int fps = 60;
  ScanCompleted onScanCompleted;
  // The readers' decoder; the platform's QR decoder unless a test gives another.
  QrScanDecoderFactory decoderFactory = PlatformQrDecoder();

 private:
  engine::Routine StartUp();
  void FollowCamera();
  void HandOverFrame();
  void StartReader();
  void StopReader();
  void ReadLoop(std::stop_token stop);
  std::optional<std::string> DecodeGuarded(const QrScanDecoder& decode);
  void ScanPicked(const std::string& base64);
  bool BufferIsMine() const { return canScan_.load() == 0 || isCompleted_.load() == 1; }

  std::vector<engine::Color32> colors_;
  std::shared_ptr<engine::WebCamTexture> wcTexture_;
  std::atomic<std::int32_t> canScan_{0};
  std::atomic<std::int32_t> isCompleted_{0};
  std::string scanResult_;
  int scanWidth_ = 0;
  int scanHeight_ = 0;
  std::mutex handOver_;
  std::condition_variable_any frameHandedOver_;
  // Last, so it is stopped and joined before anything it reads goes away.
  std::jthread childThread_;
};

}  // namespace Runtime
