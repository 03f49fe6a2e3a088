#include "ui/ScreenShotUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "engine/engine.h"
#include "engine/image_encode.h"
#include "engine/log.h"
#include "engine/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "ui/FloatText.h"

namespace Runtime {
namespace {

struct CaptureArea {
  float factor = 1;
  float x = 0, y = 0;
  int w = 0, h = 0;
};

// The screen pixels under the rectangle: its lower-left corner from the screen point of its pivot
// (as the canvas's camera sees it), its size in canvas units times the canvas's scale factor. The
// canvas draws no pixel-perfect snapping, so the pixel-adjusted rectangle is the rectangle.
std::optional<CaptureArea> AreaOf(engine::GameObject& rect) {
  engine::Canvas* canvas = engine::CanvasOf(rect);
  if (!canvas) return std::nullopt;
  const engine::WorldFrame frame = engine::WorldFrameOf(rect);
  const engine::Rect r = frame.rect;
  const engine::Vector2 p = engine::RectTransformUtility::WorldToScreenPoint(
      canvas->rootCanvas()->viewCamera(), {frame.origin.x, frame.origin.y, engine::PlaneDepthOf(rect)});
  CaptureArea area;
  area.factor = canvas->scaleFactor();
  area.x = p.x + area.factor * r.x;
  area.y = p.y + area.factor * r.y;
  area.w = static_cast<int>(area.factor * r.width);
  area.h = static_cast<int>(area.factor * r.height);
  return area;
}

// The screen's pixels of the area as 8-bit RGB, rows from the top; what lies off the screen is
// black. Nothing when no pixel of it is on the screen.
std::optional<std::vector<std::uint8_t>> ReadArea(const engine::Screen& screen, int x, int y, int w, int h) {
  const int left = std::max(x, 0), right = std::min(x + w, screen.width());
  const int bottom = std::max(y, 0), top = std::min(y + h, screen.height());
  if (left >= right || bottom >= top) return std::nullopt;
  engine::DecodedImage seen = screen.ReadPixels(left, bottom, right - left, top - bottom);
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * h * 3, 0);
  for (int row = 0; row < seen.height; ++row) {
    // Both count rows from the top: the area's first row is screen row y + h - 1, the read
    // part's is screen row top - 1.
    const int areaRow = (y + h - 1) - (top - 1 - row);
    for (int column = 0; column < seen.width; ++column) {
      const std::uint8_t* from = &seen.rgba[(static_cast<std::size_t>(row) * seen.width + column) * 4];
      std::uint8_t* to = &rgb[(static_cast<std::size_t>(areaRow) * w + (left - x + column)) * 3];
      std::copy(from, from + 3, to);
    }
  }
  return rgb;
}

bool Replace(const std::filesystem::path& path, const std::string& bytes) {
  std::error_code error;
  std::filesystem::remove(path, error);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return static_cast<bool>(out);
}

void Fail(const std::string& why) { engine::Log::Error("ScreenCaptureByUI: " + why); }

// Encodes and writes the area's pixels; false (logged) when that fails.
bool Save(const std::vector<std::uint8_t>& rgb, const CaptureArea& area, const std::string& savePath) {
  try {
    if (Replace(savePath, engine::EncodeJpeg(rgb, area.w, area.h, 3))) return true;
    Fail("cannot write " + savePath);
  } catch (const std::exception& error) {
    Fail(error.what());
  }
  return false;
}

}  // namespace

engine::Routine ScreenShotUtil::ScreenCaptureByUI(engine::GameObject* rect, std::string savePath) {
  engine::Ref<engine::GameObject> target = rect;
  co_await engine::EndOfFrame();
  if (!target) co_return Fail("the rectangle is gone");
  auto area = AreaOf(*target);
  if (!area) co_return Fail("no canvas above " + target->name());
  engine::Log::Info("ScreenCaptureByUI, factor:" + FloatText(area->factor) + ", x:" + FloatText(area->x) +
                    ", y:" + FloatText(area->y) + ", w:" + std::to_string(area->w) +
                    ", h:" + std::to_string(area->h));
  if (area->w <= 0 || area->h <= 0) co_return Fail("the rectangle covers no pixel");
  const int x = static_cast<int>(std::lround(area->x));
  const int y = static_cast<int>(std::lround(area->y));
  engine::Engine::Get().DrawScreenNow();
  auto rgb = ReadArea(engine::Engine::Get().screen(), x, y, area->w, area->h);
  if (!rgb) co_return Fail("the rectangle lies off the screen");
  if (!Save(*rgb, *area, savePath)) co_return;
  while (!std::filesystem::exists(savePath)) co_await engine::NextFrame();
}

}  // namespace Runtime
