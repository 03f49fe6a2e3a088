#pragma once

#include <string>

#include "engine/font/font.h"
#include "engine/font/font_error.h"
#include "engine/value_convert.h"

namespace engine {

// A text's font: in Lua the font object; in a template its family name ({"font": "DejaVu Sans"}).
template <>
struct ValueConvert<Font*> {
  static Font* FromJson(const nlohmann::json& value, const TemplateContext& context) {
    if (!value.is_string()) context.Fail("a font is named by a string");
    try {
      return &Font::Named(value.get<std::string>());
    } catch (const FontError& e) {
      context.Fail(e.what());
    }
  }
  static void ToLua(lua_State* L, Font* value) { LuaPushObject(L, value); }
  static Font* FromLua(lua_State* L, int index) {
    return static_cast<Font*>(LuaReadObject(L, index, TypeRegistry::Instance().Of<Font>()));
  }
};

}  // namespace engine
