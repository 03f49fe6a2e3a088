#include "engine/font/glyph_cache.h"

namespace engine {

GlyphCache::GlyphCache(FontFace& face, int pixelSize, Synthesis synthesis)
    : face_(face), pixelSize_(pixelSize), synthesis_(synthesis), metrics_(face.Metrics(pixelSize)) {}

const Glyph& GlyphCache::Get(char32_t code) {
  auto found = glyphs_.find(code);
  if (found == glyphs_.end()) found = glyphs_.emplace(code, face_.Render(code, pixelSize_, synthesis_)).first;
  return found->second;
}

const Glyph* GlyphCache::Find(char32_t code) const {
  auto found = glyphs_.find(code);
  return found == glyphs_.end() ? nullptr : &found->second;
}

}  // namespace engine
