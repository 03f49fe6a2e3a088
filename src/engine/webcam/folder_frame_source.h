#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <set>
#include <vector>

#include "engine/webcam/frame_source.h"

namespace engine {

// The desktop's stand-in camera: the PNG and JPEG pictures of a folder, one per frame in name
// order, starting over after the last, each at its own size whatever was requested. The folder is
// listed when the camera starts; a picture is read when its turn comes, so a folder of many large
// pictures costs one picture's memory.
class FolderFrameSource final : public FrameSource {
 public:
  explicit FolderFrameSource(std::filesystem::path folder) : folder_(std::move(folder)) {}

  void Start(const CameraRequest& request) override;
  void Stop() override { pictures_.clear(); }
  std::optional<CameraFrame> TakeFrame() override;

 private:
  std::filesystem::path folder_;
  std::vector<std::filesystem::path> pictures_;
  std::size_t next_ = 0;
  std::set<std::filesystem::path> unreadable_;  // said once each, then skipped silently
};

}  // namespace engine
