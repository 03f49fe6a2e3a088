#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/font/font_style.h"
#include "engine/font/glyph.h"
#include "engine/font/text_anchor.h"

namespace engine {

class Font;

// What lays a text out, in pixels: the rectangle's size and the font's pixel size.
struct TextSettings {
  std::string_view text;
  Font* font = nullptr;
  int pixelSize = 14;
  FontStyle style = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  float lineSpacing = 1;
  // Style markup (<b>, <color=...>, ...) is not drawn.
  bool richText = false;
  float width = 0;
  float height = 0;
  // Field by field, the text by its characters.
  friend bool operator==(const TextSettings&, const TextSettings&) = default;
};

// A glyph's pen position: x from the rectangle's left edge, its baseline's y down from the top edge.
struct PlacedGlyph {
  char32_t code = 0;
  int x = 0;
  int baseline = 0;
};

struct TextLine {
  std::u32string text;
  int width = 0;
};

struct TextLayout {
  std::vector<TextLine> lines;
  std::vector<PlacedGlyph> glyphs;
  LineMetrics metrics;
};

// Lines break at "\n", and, when wrapping, at ordinary spaces (U+0020, dropped at the break) or
// inside a word wider than the rectangle; a no-break space (U+00A0) never breaks a line.
std::vector<TextLine> BreakLines(const TextSettings& settings);

// The lines placed by the alignment, the last ones dropped when they do not fit and the vertical
// overflow truncates.
TextLayout LayoutText(const TextSettings& settings);

}  // namespace engine
