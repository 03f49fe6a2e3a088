#pragma once

#include <string_view>
#include <unordered_map>

#include "engine/font/font_face.h"
#include "engine/font/glyph.h"

namespace engine {

// The glyphs of one face at one pixel size and style, rendered once each on first use.
class GlyphCache {
 public:
  GlyphCache(FontFace& face, int pixelSize, Synthesis synthesis);

  const LineMetrics& metrics() const { return metrics_; }
  const Glyph& Get(char32_t code);
  // Null when the glyph was not rendered yet.
  const Glyph* Find(char32_t code) const;

 private:
  FontFace& face_;
  int pixelSize_;
  Synthesis synthesis_;
  LineMetrics metrics_;
  std::unordered_map<char32_t, Glyph> glyphs_;
};

}  // namespace engine
