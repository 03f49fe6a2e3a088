#include "engine/font/font.h"

#include <ft2build.h>
#include <gtest/gtest.h>

#include <utility>
#include FT_FREETYPE_H

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/font/font_error.h"
#include "engine/font/font_face.h"
#include "font_fixture.h"

namespace engine {
namespace {

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// What FreeType itself says of a glyph, loaded the plain way.
struct Reference {
  int advance;
  int width;
  int height;
};

Reference FreeTypeReference(const char* path, char32_t code, int size) {
  FT_Library library;
  FT_Face face;
  EXPECT_EQ(FT_Init_FreeType(&library), 0);
  EXPECT_EQ(FT_New_Face(library, path, 0, &face), 0);
  FT_Set_Pixel_Sizes(face, 0, size);
  FT_Load_Char(face, code, FT_LOAD_RENDER);
  Reference reference{static_cast<int>((face->glyph->advance.x + 32) >> 6),
                      static_cast<int>(face->glyph->bitmap.width),
                      static_cast<int>(face->glyph->bitmap.rows)};
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return reference;
}

TEST(Font, AdvancesAndBitmapsMatchFreeTypeForEachStyleFile) {
  struct Case {
    FontStyle style;
    const char* file;
  };
  for (auto [style, file] : {Case{FontStyle::Normal, kDejaVuSans}, Case{FontStyle::Bold, kDejaVuSansBold}}) {
    for (int size : {12, 32}) {
      for (char32_t code : std::u32string(U"AWi .\u00E9\u00A0")) {
        SCOPED_TRACE(testing::Message() << file << " size " << size << " U+" << std::hex << unsigned(code));
        Reference expected = FreeTypeReference(file, code, size);
        const Glyph& glyph = Font::Default().GlyphOf(code, size, style);
        EXPECT_EQ(glyph.advance, expected.advance);
        EXPECT_EQ(glyph.width, expected.width);
        EXPECT_EQ(glyph.height, expected.height);
      }
    }
  }
  EXPECT_TRUE(Font::Default().HasFace(FontStyle::Bold));
}

TEST(Font, CharacterInfoOnlyForRequestedGlyphs) {
  Font& font = Font::Default();
  CharacterInfo info;
  EXPECT_FALSE(font.GetCharacterInfo(U'Q', info, 27, FontStyle::Italic));
  font.RequestCharactersInTexture("Q\xC3\xA9", 27, FontStyle::Italic);
  ASSERT_TRUE(font.GetCharacterInfo(U'Q', info, 27, FontStyle::Italic));
  EXPECT_TRUE(font.GetCharacterInfo(U'\u00E9', info, 27, FontStyle::Italic));
  EXPECT_FALSE(font.GetCharacterInfo(U'Q', info, 28, FontStyle::Italic));
  ASSERT_TRUE(font.GetCharacterInfo(U'Q', info, 27, FontStyle::Italic));
  EXPECT_EQ(info.advance, font.GlyphOf(U'Q', 27, FontStyle::Italic).advance);
  EXPECT_GT(info.advance, 0);
  EXPECT_EQ(info.maxX - info.minX, info.glyphWidth);
  EXPECT_EQ(info.maxY - info.minY, info.glyphHeight);
}

TEST(Font, SynthesizedBoldIsWiderThanTheRegularFace) {
  auto font = Font::FromBytes("Sans", ReadBytes(kDejaVuSans));
  EXPECT_FALSE(font->HasFace(FontStyle::Bold));
  EXPECT_GT(font->GlyphOf(U'H', 30, FontStyle::Bold).advance,
            font->GlyphOf(U'H', 30, FontStyle::Normal).advance);
  EXPECT_GT(font->GlyphOf(U'l', 30, FontStyle::Italic).width,
            font->GlyphOf(U'l', 30, FontStyle::Normal).width);
}

TEST(Font, FullwidthFormsTheFaceLacksDrawAsTheirAsciiForms) {
  Font& font = Font::Default();
  for (auto [fullwidth, ascii] :
       {std::pair{U'\uFF1A', U':'}, std::pair{U'\uFF01', U'!'}, std::pair{U'\uFF41', U'a'}}) {
    const Glyph& wide = font.GlyphOf(fullwidth, 24, FontStyle::Normal);
    const Glyph& narrow = font.GlyphOf(ascii, 24, FontStyle::Normal);
    EXPECT_EQ(wide.advance, narrow.advance);
    EXPECT_EQ(wide.coverage, narrow.coverage);
  }
  // Outside the block the face's own answer stands: a CJK ideograph it lacks is not a letter.
  EXPECT_NE(font.GlyphOf(U'\u4E00', 24, FontStyle::Normal).coverage,
            font.GlyphOf(U'N', 24, FontStyle::Normal).coverage);
}

TEST(Font, SizesOutsideTheRangeHaveNoGlyphs) {
  for (int size : {0, -5, 100000}) {
    EXPECT_EQ(Font::Default().GlyphOf(U'A', size, FontStyle::Normal).advance, 0) << size;
    EXPECT_EQ(Font::Default().Metrics(size, FontStyle::Normal).lineHeight, 0) << size;
  }
}

TEST(Font, BadFontBytesAreAClearError) {
  std::string real = ReadBytes(kDejaVuSans);
  struct Case {
    const char* name;
    std::string bytes;
  };
  for (const auto& [name, bytes] : {Case{"empty", ""}, Case{"text", "this is not a font at all"},
                                    Case{"header only", real.substr(0, 12)}}) {
    try {
      Font::FromBytes(name, bytes);
      ADD_FAILURE() << name << " was read as a font";
    } catch (const FontError& e) {
      EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
    }
  }
}

// A file cut short may pass FreeType's first look; its glyphs then draw as nothing, never a crash.
TEST(Font, ACutFontFileNeverCrashes) {
  std::string real = ReadBytes(kDejaVuSans);
  for (std::size_t length : {std::size_t{2000}, real.size() / 2, real.size() - 100}) {
    try {
      auto font = Font::FromBytes("cut", real.substr(0, length));
      for (char32_t code : std::u32string(U"Az\u00E9\u4E2D"))
        font->GlyphOf(code, 20, FontStyle::BoldAndItalic);
      font->Metrics(20, FontStyle::Normal);
    } catch (const FontError&) {
    }
  }
}

// Only the pages FreeType reads of a file become resident, not a copy of all of it.
TEST(Font, AFontFileIsMappedNotCopied) {
  auto face = FontFace::FromFile(kDejaVuSans);
  EXPECT_TRUE(face->mapped());
  EXPECT_EQ(face->familyName(), "DejaVu Sans");
  EXPECT_EQ(face->Render(U'A', 20, {}).advance, FreeTypeReference(kDejaVuSans, U'A', 20).advance);
  try {
    FontFace::FromFile("/no/such/folder/Missing.ttf");
    ADD_FAILURE() << "a missing file made a face";
  } catch (const FontError& e) {
    EXPECT_STREQ(e.what(), "cannot read the font file /no/such/folder/Missing.ttf");
  }
}

TEST(Font, NamedFindsTheFamilyAndRefusesUnknownOrBrokenOnes) {
  EXPECT_EQ(&Font::Named("DejaVu Sans"), &Font::Default());
  EXPECT_EQ(Font::Default().name(), "DejaVu Sans");
  EXPECT_THROW(Font::Named("No Such Family"), FontError);

  auto folder = std::filesystem::temp_directory_path() / ("fonts-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "Broken.ttf") << "garbage";
  ::setenv("CARDSHELL_FONT_DIRS", folder.c_str(), 1);
  try {
    Font::Named("Broken");
    ADD_FAILURE() << "a broken file made a font";
  } catch (const FontError& e) {
    EXPECT_NE(std::string(e.what()).find("Broken.ttf"), std::string::npos) << e.what();
  }
  ::unsetenv("CARDSHELL_FONT_DIRS");
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine
