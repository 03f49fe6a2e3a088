#pragma once

#include <string>

#include "engine/shader.h"
#include "engine/value_convert.h"

namespace engine {

// A reference to a shader: in Lua the shader object; in a template its name ("UI/Default").
template <>
struct ValueConvert<Ref<Shader>> {
  static Ref<Shader> FromJson(const nlohmann::json& value, const TemplateContext& context) {
    if (!value.is_string()) context.Fail("a shader is named by a string");
    return &Shader::Find(value.get<std::string>());
  }
  static void ToLua(lua_State* L, const Ref<Shader>& value) { LuaPushObject(L, value.get()); }
  static Ref<Shader> FromLua(lua_State* L, int index) {
    return static_cast<Shader*>(LuaReadObject(L, index, TypeRegistry::Instance().Of<Shader>()));
  }
};

}  // namespace engine
