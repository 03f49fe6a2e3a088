#pragma once

#include <memory>

#include "engine/lua_bind/lua_shared.h"
#include "engine/value_convert.h"
#include "lua/components/Injection.h"

namespace engine {

// An injection in a template: {"name": "title", "value": {"ref": "Panel/Title"}, "type": "Text"}
// (a scene object; with "component": "Text" in the reference, that component of it; "type" a
// LuaElementType's name or number, SceneObject when left out). In Lua a copy, shown through the
// class Runtime.Injection (bound by the host's binding).
template <>
struct ValueConvert<Runtime::Injection> {
  static Runtime::Injection FromJson(const nlohmann::json& value, const TemplateContext& context);
  static void ToLua(lua_State* L, const Runtime::Injection& injection) {
    ValueConvert<std::shared_ptr<Runtime::Injection>>::ToLua(L,
                                                             std::make_shared<Runtime::Injection>(injection));
  }
  static Runtime::Injection FromLua(lua_State* L, int index);
};

}  // namespace engine
