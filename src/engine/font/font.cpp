#include "engine/font/font.h"

#include "engine/font/font_error.h"
#include "engine/font/font_face.h"
#include "engine/font/glyph_cache.h"
#include "engine/font/utf8_decode.h"

namespace engine {
namespace {

// Sizes beyond this are outside input gone wrong: one glyph would be megabytes.
constexpr int kLargestPixelSize = 1024;

std::size_t Slot(FontStyle style) { return static_cast<std::size_t>(style); }

const Glyph kNoGlyph{};

}  // namespace

Font::Font(std::string name, std::vector<std::unique_ptr<FontFace>> faces, std::array<StyleFace, 4> styles)
    : Asset(std::move(name)), faces_(std::move(faces)), styles_(styles) {}

Font::~Font() = default;

std::shared_ptr<Font> Font::FromFiles(std::string name, const FontFiles& files) {
  std::vector<std::unique_ptr<FontFace>> faces;
  std::array<StyleFace, 4> styles;
  for (std::size_t slot = 0; slot < styles.size(); ++slot) {
    if (files.paths[slot].empty()) continue;
    faces.push_back(FontFace::FromFile(files.paths[slot]));
    styles[slot].face = faces.back().get();
  }
  if (!styles[0].face) throw FontError("the font " + name + " has no regular face");
  for (auto& style : styles) {
    if (style.face) continue;
    style = {styles[0].face, true};
  }
  return std::shared_ptr<Font>(new Font(std::move(name), std::move(faces), styles));
}

std::shared_ptr<Font> Font::FromBytes(std::string name, std::string bytes) {
  std::vector<std::unique_ptr<FontFace>> faces;
  faces.push_back(std::make_unique<FontFace>(name, std::move(bytes)));
  FontFace* face = faces.back().get();
  std::array<StyleFace, 4> styles{StyleFace{face, false}, StyleFace{face, true}, StyleFace{face, true},
                                  StyleFace{face, true}};
  return std::shared_ptr<Font>(new Font(std::move(name), std::move(faces), styles));
}

Font& Font::Named(std::string_view name) {
  // Never destroyed: texts hold these fonts for the whole run.
  static auto* const fonts = new std::map<std::string, std::shared_ptr<Font>, std::less<>>();
  if (auto found = fonts->find(name); found != fonts->end()) return *found->second;
  auto files = FindFontFiles(name);
  if (!files) throw FontError("no font named \"" + std::string(name) + "\" is installed");
  auto font = FromFiles(std::string(name), *files);
  return *fonts->emplace(std::string(name), std::move(font)).first->second;
}

Font& Font::Default() { return Named(kDefaultName); }

bool Font::HasFace(FontStyle style) const {
  return Slot(style) < styles_.size() && !styles_[Slot(style)].synthesized;
}

GlyphCache* Font::CacheFor(int size, FontStyle style) {
  if (size < 1 || size > kLargestPixelSize || Slot(style) >= styles_.size()) return nullptr;
  auto& cache = caches_[{size, style}];
  if (!cache) {
    const auto& styleFace = styles_[Slot(style)];
    Synthesis synthesis;
    if (styleFace.synthesized)
      synthesis = {IsBold(style) && !styleFace.face->bold(), IsItalic(style) && !styleFace.face->italic()};
    cache = std::make_unique<GlyphCache>(*styleFace.face, size, synthesis);
  }
  return cache.get();
}

const GlyphCache* Font::FindCache(int size, FontStyle style) const {
  auto found = caches_.find({size, style});
  return found == caches_.end() ? nullptr : found->second.get();
}

void Font::RequestCharactersInTexture(std::string_view text, int size, FontStyle style) {
  auto* cache = CacheFor(size, style);
  if (!cache) return;
  for (char32_t code : DecodeUtf8(text)) cache->Get(code);
}

bool Font::GetCharacterInfo(char32_t code, CharacterInfo& info, int size, FontStyle style) const {
  const auto* cache = FindCache(size, style);
  const Glyph* glyph = cache ? cache->Find(code) : nullptr;
  if (!glyph) return false;
  info = {static_cast<int>(code),
          size,
          style,
          glyph->advance,
          glyph->width,
          glyph->height,
          glyph->left,
          glyph->left + glyph->width,
          glyph->top - glyph->height,
          glyph->top};
  return true;
}

const Glyph& Font::GlyphOf(char32_t code, int size, FontStyle style) {
  auto* cache = CacheFor(size, style);
  return cache ? cache->Get(code) : kNoGlyph;
}

LineMetrics Font::Metrics(int size, FontStyle style) {
  auto* cache = CacheFor(size, style);
  return cache ? cache->metrics() : LineMetrics{};
}

}  // namespace engine
