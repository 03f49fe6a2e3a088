#pragma once

#include <string>
#include <string_view>

#include "engine/font/font.h"
#include "engine/font/text_layout.h"

namespace engine {

inline constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kDejaVuSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The sum of the advances of UTF-8 `text` in the default font.
inline int WidthOf(std::u32string_view text, int size, FontStyle style = FontStyle::Normal) {
  int width = 0;
  for (char32_t code : text) width += Font::Default().GlyphOf(code, size, style).advance;
  return width;
}

inline TextSettings TextIn(std::string_view text, float width, float height, int size = 20) {
  TextSettings settings;
  settings.text = text;
  settings.font = &Font::Default();
  settings.pixelSize = size;
  settings.width = width;
  settings.height = height;
  return settings;
}

}  // namespace engine
