#pragma once

#include <string>

#include "engine/font/glyph.h"

struct FT_FaceRec_;

namespace engine {

// What a face lacks of the style asked for, made up from its outlines.
struct Synthesis {
  bool bold = false;
  bool italic = false;
};

// One FreeType face read from a font file's bytes, which it keeps (FreeType reads them in place).
class FontFace {
 public:
  // Throws FontError when FreeType cannot read the bytes as a font; `source` names them.
  FontFace(std::string source, std::string bytes);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  std::string familyName() const;
  bool bold() const;
  bool italic() const;

  LineMetrics Metrics(int pixelSize);
  // The glyph of a code point (the face's missing-glyph box when it has none).
  Glyph Render(char32_t code, int pixelSize, Synthesis synthesis);

 private:
  void SetPixelSize(int pixelSize);

  std::string source_;
  std::string bytes_;
  FT_FaceRec_* face_ = nullptr;
  int pixelSize_ = 0;
};

}  // namespace engine
