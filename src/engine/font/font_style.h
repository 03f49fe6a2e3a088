#pragma once

namespace engine {

// The style a text asks its font for; a font without a face of that style synthesizes it.
enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

constexpr bool IsBold(FontStyle style) {
  return style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
}
constexpr bool IsItalic(FontStyle style) {
  return style == FontStyle::Italic || style == FontStyle::BoldAndItalic;
}

}  // namespace engine
