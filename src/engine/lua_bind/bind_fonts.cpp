// Fonts, the glyph details scripts measure with, and the text enumerations.
#include <optional>
#include <string>

#include "engine/font/font_value.h"
#include "engine/font/utf8_decode.h"
#include "engine/lua_bind/engine_bindings.h"
#include "engine/lua_bind/lua_class_builder.h"
#include "engine/lua_bind/lua_record.h"
#include "engine/text.h"

namespace engine {

template <>
struct ValueConvert<CharacterInfo> : LuaRecordConvert<CharacterInfo> {
  static auto Fields() {
    return std::tuple{LuaField("index", &CharacterInfo::index),
                      LuaField("size", &CharacterInfo::size),
                      LuaField("style", &CharacterInfo::style),
                      LuaField("advance", &CharacterInfo::advance),
                      LuaField("glyphWidth", &CharacterInfo::glyphWidth),
                      LuaField("glyphHeight", &CharacterInfo::glyphHeight),
                      LuaField("minX", &CharacterInfo::minX),
                      LuaField("maxX", &CharacterInfo::maxX),
                      LuaField("minY", &CharacterInfo::minY),
                      LuaField("maxY", &CharacterInfo::maxY)};
  }
};

namespace {

// A character is given as a one-character string; its first code point counts.
std::optional<CharacterInfo> CharacterInfoOf(const Font& font, const std::string& character, int size,
                                             std::optional<FontStyle> style) {
  auto codes = DecodeUtf8(character);
  CharacterInfo info;
  if (codes.empty() || !font.GetCharacterInfo(codes[0], info, size, style.value_or(FontStyle::Normal)))
    return std::nullopt;
  return info;
}

void BindEnumerations() {
  LuaClassBuilder<void>("engine.FontStyle")
      .Enumerators<FontStyle>({{"Normal", FontStyle::Normal},
                               {"Bold", FontStyle::Bold},
                               {"Italic", FontStyle::Italic},
                               {"BoldAndItalic", FontStyle::BoldAndItalic}});
  LuaClassBuilder<void>("engine.TextAnchor")
      .Enumerators<TextAnchor>({{"UpperLeft", TextAnchor::UpperLeft},
                                {"UpperCenter", TextAnchor::UpperCenter},
                                {"UpperRight", TextAnchor::UpperRight},
                                {"MiddleLeft", TextAnchor::MiddleLeft},
                                {"MiddleCenter", TextAnchor::MiddleCenter},
                                {"MiddleRight", TextAnchor::MiddleRight},
                                {"LowerLeft", TextAnchor::LowerLeft},
                                {"LowerCenter", TextAnchor::LowerCenter},
                                {"LowerRight", TextAnchor::LowerRight}});
  LuaClassBuilder<void>("engine.HorizontalWrapMode")
      .Enumerators<HorizontalWrapMode>(
          {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}});
  LuaClassBuilder<void>("engine.VerticalWrapMode")
      .Enumerators<VerticalWrapMode>(
          {{"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}});
}

}  // namespace

void BindFonts() {
  LuaClassBuilder<Font>()
      .Static("Named", [](const std::string& name) { return &Font::Named(name); })
      .StaticAccessor("defaultFont", [] { return &Font::Default(); })
      .Method("RequestCharactersInTexture",
              [](Font& font, const std::string& text, int size, std::optional<FontStyle> style) {
                font.RequestCharactersInTexture(text, size, style.value_or(FontStyle::Normal));
              })
      .Method("GetCharacterInfo", &CharacterInfoOf);
  BindEnumerations();
}

}  // namespace engine
