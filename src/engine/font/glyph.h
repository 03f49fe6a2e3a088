#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// One rendered glyph at one pixel size: its advance and its coverage bitmap (one 8-bit alpha per
// pixel, rows from the top), placed by its bearing from the pen on the baseline (left to the
// right, top upwards).
struct Glyph {
  int advance = 0;
  int width = 0;
  int height = 0;
  int left = 0;
  int top = 0;
  std::vector<std::uint8_t> coverage;
};

// A face's vertical metrics at one pixel size, in whole pixels: the ascender above the baseline,
// the descender below it (negative) and the distance between two baselines.
struct LineMetrics {
  int ascender = 0;
  int descender = 0;
  int lineHeight = 0;
};

}  // namespace engine
