#pragma once

#include <cstdint>
#include <vector>

#include "engine/color32.h"
#include "engine/image_decode.h"
#include "engine/math.h"

namespace engine {

// The screen: its size in pixels and what was last drawn on it, 8-bit RGBA. Screen points count
// from the lower-left corner, x to the right and y up; the pixels are kept as an image is, rows
// from the top, so a picture of the screen is the buffer as it stands.
class Screen {
 public:
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;

  Screen() { SetResolution(kDefaultWidth, kDefaultHeight); }

  int width() const { return width_; }
  int height() const { return height_; }
  Vector2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
  Vector2 center() const { return {width_ / 2.0f, height_ / 2.0f}; }
  // Throws std::invalid_argument for a size that is not positive or too large to hold; the
  // pixels are cleared to opaque black.
  void SetResolution(int width, int height);

  std::vector<std::uint8_t>& pixels() { return Pixels(); }
  const std::vector<std::uint8_t>& pixels() const { return Pixels(); }
  // The pixel at screen point (x, y), bottom-left origin; throws std::out_of_range outside.
  Color32 PixelAt(int x, int y) const;
  // The w x h rectangle whose lower-left pixel is (x, y), as an image (rows from the top).
  // Throws std::out_of_range when the rectangle leaves the screen or is empty.
  DecodedImage ReadPixels(int x, int y, int w, int h) const;

  // Counts the frames drawn onto the screen, so a reader can tell whether it changed.
  std::uint64_t drawCount() const { return drawCount_; }
  void MarkDrawn() { ++drawCount_; }

 private:
  // Made, opaque black, on first use: the screen of an engine that is never drawn or read (a
  // tool's, or the one that replaces the app's engine at exit) holds no pixels.
  std::vector<std::uint8_t>& Pixels() const;

  int width_ = 0, height_ = 0;
  mutable std::vector<std::uint8_t> pixels_;
  std::uint64_t drawCount_ = 0;
};

}  // namespace engine
