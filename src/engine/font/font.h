#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/asset.h"
#include "engine/font/font_files.h"
#include "engine/font/font_style.h"
#include "engine/font/glyph.h"

namespace engine {

class FontFace;
class GlyphCache;

// What a script learns of one prepared glyph, in pixels: its advance, its bitmap's size and its
// bounds from the pen on the baseline (y upwards).
struct CharacterInfo {
  int index = 0;
  int size = 0;
  FontStyle style = FontStyle::Normal;
  int advance = 0;
  int glyphWidth = 0;
  int glyphHeight = 0;
  int minX = 0;
  int maxX = 0;
  int minY = 0;
  int maxY = 0;
};

// A font: a family's faces, one per style it has files for, the others synthesized from the
// regular face. Its glyphs are rendered by FreeType on first use and kept per pixel size and
// style. Fonts live on the main thread.
class Font final : public Asset {
 public:
  // Throws FontError when a file cannot be read or is no font.
  static std::shared_ptr<Font> FromFiles(std::string name, const FontFiles& files);
  // One face; the other styles are synthesized.
  static std::shared_ptr<Font> FromBytes(std::string name, std::string bytes);
  // A system font found by family name ("DejaVu Sans"), read once per process. Throws FontError
  // when there is none.
  static Font& Named(std::string_view name);
  // The font texts use when none is set: DejaVu Sans.
  static Font& Default();
  static constexpr std::string_view kDefaultName = "DejaVu Sans";

  ~Font() override;

  // Renders the glyphs of UTF-8 `text` at `size` pixels and `style`, so GetCharacterInfo finds them.
  void RequestCharactersInTexture(std::string_view text, int size, FontStyle style = FontStyle::Normal);
  // False when the glyph was not prepared at that size and style.
  bool GetCharacterInfo(char32_t code, CharacterInfo& info, int size,
                        FontStyle style = FontStyle::Normal) const;
  // Rendered on demand; a size below one pixel has no glyphs (every advance 0).
  const Glyph& GlyphOf(char32_t code, int size, FontStyle style);
  LineMetrics Metrics(int size, FontStyle style);
  // Whether a face of the style comes from a file rather than synthesis.
  bool HasFace(FontStyle style) const;

 private:
  struct StyleFace {
    FontFace* face = nullptr;
    bool synthesized = false;
  };
  Font(std::string name, std::vector<std::unique_ptr<FontFace>> faces, std::array<StyleFace, 4> styles);
  GlyphCache* CacheFor(int size, FontStyle style);
  const GlyphCache* FindCache(int size, FontStyle style) const;

  std::vector<std::unique_ptr<FontFace>> faces_;
  std::array<StyleFace, 4> styles_;
  std::map<std::pair<int, FontStyle>, std::unique_ptr<GlyphCache>> caches_;
};

}  // namespace engine
