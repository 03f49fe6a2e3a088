#include "engine/font/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "engine/font/font_error.h"
#include "engine/font/freetype_library.h"
#include "engine/mapped_bytes.h"

namespace engine {
namespace {

// 26.6 fixed point to whole pixels.
int RoundPixels(FT_Pos value) { return static_cast<int>((value + 32) >> 6); }
int CeilPixels(FT_Pos value) { return static_cast<int>((value + 63) >> 6); }
int FloorPixels(FT_Pos value) { return static_cast<int>(value >> 6); }

std::string Describe(FT_Error error) {
  const char* text = FT_Error_String(error);
  return text ? text : "FreeType error " + std::to_string(error);
}

// Bold made up by widening the outline by a twentieth of the size: the pen moves on as far.
FT_Pos Embolden(FT_GlyphSlot slot, int pixelSize) {
  FT_Pos strength = std::max<FT_Pos>(64, pixelSize * 64 / 20);
  FT_Outline_EmboldenXY(&slot->outline, strength, 0);
  return strength;
}

// Italic made up by slanting the outline about the baseline.
void Slant(FT_GlyphSlot slot) {
  FT_Matrix shear{0x10000, 0x3400, 0, 0x10000};
  FT_Outline_Transform(&slot->outline, &shear);
}

Glyph CopyBitmap(FT_GlyphSlot slot, FT_Pos advance) {
  const FT_Bitmap& bitmap = slot->bitmap;
  Glyph glyph;
  glyph.advance = RoundPixels(advance);
  glyph.width = static_cast<int>(bitmap.width);
  glyph.height = static_cast<int>(bitmap.rows);
  glyph.left = slot->bitmap_left;
  glyph.top = slot->bitmap_top;
  glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * glyph.height);
  const int pitch = std::abs(bitmap.pitch);
  for (int row = 0; row < glyph.height; ++row) {
    // A negative pitch stores the rows from the bottom.
    int from = bitmap.pitch < 0 ? glyph.height - 1 - row : row;
    std::copy_n(bitmap.buffer + static_cast<std::size_t>(from) * pitch, glyph.width,
                glyph.coverage.begin() + static_cast<std::ptrdiff_t>(row) * glyph.width);
  }
  return glyph;
}

}  // namespace

FontFace::FontFace(std::string source, std::string bytes)
    : source_(std::move(source)), bytes_(std::move(bytes)) {
  Open(bytes_);
}

FontFace::FontFace(std::string source, std::unique_ptr<MappedBytes> file)
    : source_(std::move(source)), file_(std::move(file)) {
  Open(file_->view());
}

std::unique_ptr<FontFace> FontFace::FromFile(const std::string& path) {
  std::unique_ptr<MappedBytes> file;
  try {
    file = std::make_unique<MappedBytes>(path);
  } catch (const std::runtime_error&) {
    throw FontError("cannot read the font file " + path);
  }
  return std::unique_ptr<FontFace>(new FontFace(path, std::move(file)));
}

void FontFace::Open(std::string_view bytes) {
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<FT_Long>::max()))
    throw FontError(source_ + ": too large for a font file");
  auto& freetype = TheFreeTypeLibrary();
  std::lock_guard guard(freetype.lock);
  FT_Face face = nullptr;
  FT_Error error = FT_New_Memory_Face(freetype.library, reinterpret_cast<const FT_Byte*>(bytes.data()),
                                      static_cast<FT_Long>(bytes.size()), 0, &face);
  if (error != 0) throw FontError(source_ + ": not a font file FreeType can read (" + Describe(error) + ")");
  if (!FT_IS_SCALABLE(face)) {
    FT_Done_Face(face);
    throw FontError(source_ + ": not a scalable font");
  }
  face_ = face;
}

FontFace::~FontFace() {
  auto& freetype = TheFreeTypeLibrary();
  std::lock_guard guard(freetype.lock);
  FT_Done_Face(face_);
}

std::string FontFace::familyName() const { return face_->family_name ? face_->family_name : source_; }
bool FontFace::bold() const { return (face_->style_flags & FT_STYLE_FLAG_BOLD) != 0; }
bool FontFace::italic() const { return (face_->style_flags & FT_STYLE_FLAG_ITALIC) != 0; }

void FontFace::SetPixelSize(int pixelSize) {
  if (pixelSize == pixelSize_) return;
  FT_Error error = FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize));
  if (error != 0) throw FontError(source_ + ": cannot be sized to " + std::to_string(pixelSize) + " pixels");
  pixelSize_ = pixelSize;
}

LineMetrics FontFace::Metrics(int pixelSize) {
  SetPixelSize(pixelSize);
  const FT_Size_Metrics& metrics = face_->size->metrics;
  return {CeilPixels(metrics.ascender), FloorPixels(metrics.descender), RoundPixels(metrics.height)};
}

Glyph FontFace::Render(char32_t code, int pixelSize, Synthesis synthesis) {
  SetPixelSize(pixelSize);
  FT_UInt index = FT_Get_Char_Index(face_, code);
  // Fullwidth punctuation and letters (U+FF01..U+FF5E), common in texts written for CJK fonts,
  // fall back to their ASCII forms when the face has no glyph of its own.
  if (index == 0 && code >= 0xFF01 && code <= 0xFF5E) index = FT_Get_Char_Index(face_, code - 0xFEE0);
  // A glyph the file describes badly shows as nothing rather than stopping the text.
  if (FT_Load_Glyph(face_, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return {};
  FT_GlyphSlot slot = face_->glyph;
  FT_Pos advance = slot->advance.x;
  if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
    if (synthesis.bold) advance += Embolden(slot, pixelSize);
    if (synthesis.italic) Slant(slot);
  }
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) {
    Glyph blank;
    blank.advance = RoundPixels(advance);
    return blank;
  }
  return CopyBitmap(slot, advance);
}

}  // namespace engine
