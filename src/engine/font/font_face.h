#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/font/glyph.h"

struct FT_FaceRec_;

namespace engine {

class MappedBytes;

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
  // The face of a font file, mapped rather than read: only the pages FreeType reads (the tables
  // and the glyphs drawn) become resident. Throws FontError when the file cannot be read or is not
  // a font.
  static std::unique_ptr<FontFace> FromFile(const std::string& path);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  std::string familyName() const;
  bool bold() const;
  bool italic() const;

  bool mapped() const { return file_ != nullptr; }

  LineMetrics Metrics(int pixelSize);
  // The glyph of a code point (the face's missing-glyph box when it has none).
  Glyph Render(char32_t code, int pixelSize, Synthesis synthesis);

 private:
  FontFace(std::string source, std::unique_ptr<MappedBytes> file);
  void Open(std::string_view bytes);
  void SetPixelSize(int pixelSize);

  std::string source_;
  std::string bytes_;                  // the bytes, when given
  std::unique_ptr<MappedBytes> file_;  // else the mapped file
  FT_FaceRec_* face_ = nullptr;
  int pixelSize_ = 0;
};

}  // namespace engine
