/*
 * Measures text by summing glyph advances.
 */
#include "ui/CommonUtils.h"

#include <stdexcept>

#include "engine/font/font.h"
#include "engine/font/utf8_decode.h"

int CommonUtils::CalculateTextLengh(std::string_view text, engine::Font* font, int fontSize,
                                    engine::FontStyle fontStyle) {
  // Checked before the font, so empty text gives 0 even without one.
  if (text.empty()) return 0;
  if (!engine::IsAlive(font)) throw std::invalid_argument("CalculateTextLengh needs a font");
  // Must precede the lookups below, which read the prepared glyphs; a character without one adds
  // nothing.
  font->RequestCharactersInTexture(text, fontSize, fontStyle);
  int length = 0;
  engine::CharacterInfo info;
  for (char32_t code : engine::DecodeUtf8(text))
    if (font->GetCharacterInfo(code, info, fontSize, fontStyle)) length += info.advance;
  return length;
}
