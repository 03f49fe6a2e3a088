#include "app/upgrade_progress_view.h"

#include <algorithm>

#include <fmt/format.h>

namespace app {

ProgressView UpgradeProgressView(float sceneValue, const std::string& sceneText,
                                 const Runtime::UnpackCount& count) {
  using Stage = Runtime::UnpackCount::Stage;
  if (count.stage == Stage::Done) return {1, sceneText};
  if (count.stage == Stage::None) return {sceneValue, sceneText};
  // An archive's own count of entries may be wrong; the bar never runs past full.
  const auto listed = std::max(count.listed, count.unpacked);
  const float value = listed == 0 ? 0 : static_cast<float>(count.unpacked) / static_cast<float>(listed);
  return {value, fmt::format("unpacking {}/{} files", count.unpacked, listed)};
}

}  // namespace app
