#pragma once

#include <cstdint>
#include <vector>

#include "engine/font/text_layout.h"

namespace engine {

class Text;

// A text's coverage: one 8-bit alpha per pixel, rows from the top, and where the bitmap's top-left
// pixel lies from its rectangle's top-left corner (x to the right, y down, in pixels; negative or
// past the rectangle when the text overflows it). Empty (0 x 0) when nothing is drawn.
struct TextCoverage {
  int width = 0;
  int height = 0;
  int left = 0;
  int top = 0;
  std::vector<std::uint8_t> alpha;

  std::uint8_t At(int x, int y) const { return alpha[static_cast<std::size_t>(y) * width + x]; }
};

// Lays out and rasterizes a text control with its font, size, style, alignment, overflow and line
// spacing in its own rectangle, at `pixelsPerUnit` pixels per unit of the rectangle's space (the
// canvas's scale times the screen's pixels per canvas unit). A text without a font uses the
// default one.
TextCoverage RasterizeText(const Text& text, float pixelsPerUnit);

// The same for settings already in pixels.
TextCoverage RasterizeText(const TextSettings& settings);

}  // namespace engine
