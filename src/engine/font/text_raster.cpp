#include "engine/font/text_raster.h"

#include <algorithm>
#include <climits>

#include "engine/font/font.h"
#include "engine/text.h"

namespace engine {
namespace {

struct Box {
  int left = INT_MAX;
  int top = INT_MAX;
  int right = INT_MIN;
  int bottom = INT_MIN;

  bool empty() const { return right <= left || bottom <= top; }
  void Add(int l, int t, int r, int b) {
    left = std::min(left, l);
    top = std::min(top, t);
    right = std::max(right, r);
    bottom = std::max(bottom, b);
  }
};

// A bitmap side no text of a screen needs; outside text running past it is cut there.
constexpr int kLargestSide = 8192;

// Overlapping glyphs keep the stronger coverage of the two; what falls outside the bitmap is cut.
void Stamp(TextCoverage& coverage, const Glyph& glyph, int x, int y) {
  const int firstRow = std::max(0, -y), lastRow = std::min(glyph.height, coverage.height - y);
  const int firstColumn = std::max(0, -x), lastColumn = std::min(glyph.width, coverage.width - x);
  for (int row = firstRow; row < lastRow; ++row) {
    auto* out = coverage.alpha.data() + static_cast<std::size_t>(y + row) * coverage.width + x;
    const auto* in = glyph.coverage.data() + static_cast<std::size_t>(row) * glyph.width;
    for (int column = firstColumn; column < lastColumn; ++column)
      out[column] = std::max(out[column], in[column]);
  }
}

}  // namespace

TextCoverage RasterizeText(const TextSettings& settings) {
  TextLayout layout = LayoutText(settings);
  Font& font = *settings.font;
  Box box;
  for (const auto& placed : layout.glyphs) {
    const Glyph& glyph = font.GlyphOf(placed.code, settings.pixelSize, settings.style);
    if (glyph.width == 0 || glyph.height == 0) continue;
    int left = placed.x + glyph.left;
    int top = placed.baseline - glyph.top;
    box.Add(left, top, left + glyph.width, top + glyph.height);
  }
  TextCoverage coverage;
  if (box.empty()) return coverage;
  coverage.left = box.left;
  coverage.top = box.top;
  coverage.width = std::min(box.right - box.left, kLargestSide);
  coverage.height = std::min(box.bottom - box.top, kLargestSide);
  coverage.alpha.assign(static_cast<std::size_t>(coverage.width) * coverage.height, 0);
  for (const auto& placed : layout.glyphs) {
    const Glyph& glyph = font.GlyphOf(placed.code, settings.pixelSize, settings.style);
    Stamp(coverage, glyph, placed.x + glyph.left - box.left, placed.baseline - glyph.top - box.top);
  }
  return coverage;
}

TextCoverage RasterizeText(const Text& text, float pixelsPerUnit) {
  return RasterizeText(text.LayoutSettings(pixelsPerUnit));
}

}  // namespace engine
