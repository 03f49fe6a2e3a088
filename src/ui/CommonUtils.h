#pragma once

#include <string_view>

#include "engine/font/font_style.h"

namespace engine {
class Font;
}

// Text measures for the scripts.
class CommonUtils {
 public:
  // The pixel width of UTF-8 `text` on one line: the font prepares its glyphs at `fontSize` and
  // `fontStyle`, then the advance of each character's glyph is added up. A character outside the
  // Basic Multilingual Plane (two 16-bit units, a surrogate pair) counts once, by its own glyph:
  // neither half has a glyph of its own. Empty text is 0. Throws std::invalid_argument without a font.
  static int CalculateTextLengh(std::string_view text, engine::Font* font, int fontSize,
                                engine::FontStyle fontStyle);
};
