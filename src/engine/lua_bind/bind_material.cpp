// Materials (with their float properties: SetFloat(name, v), GetFloat(name), nil when unset), the
// shaders they name, and the graphics drawn with them. A material a script makes is the engine's,
// as an asset left by an unloaded bundle: it lives while a graphic uses it, and until the engine's
// unused assets are collected.
#include <optional>
#include <string>

#include "engine/asset_store.h"
#include "engine/engine.h"
#include "engine/graphic.h"
#include "engine/lua_bind/engine_bindings.h"
#include "engine/lua_bind/lua_class_builder.h"
#include "engine/material.h"
#include "engine/shader.h"

namespace engine {

void BindMaterial() {
  LuaClassBuilder<Material>()
      .Static("new",
              [](const std::string& shaderName, std::optional<std::string> name) {
                auto material = Material::Create(shaderName, name.value_or(shaderName));
                Ref<Material> made = material.get();
                Engine::Get().assets().Adopt(std::move(material));
                return made;
              })
      .StaticAccessor("defaultMaterial", [] { return &Material::Default(); })
      .Method("SetFloat", &Material::SetFloat)
      .Method("GetFloat", &Material::GetFloat);
  LuaClassBuilder<Shader>().Static("Find", [](const std::string& name) { return &Shader::Find(name); });
  LuaClassBuilder<Graphic>().Accessor(
      "material", [](const Graphic& graphic) { return &graphic.material(); },
      [](Graphic& graphic, Material* material) { graphic.setMaterial(material); });
}

}  // namespace engine
