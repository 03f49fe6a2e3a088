// What the UI's effects work on: engine.Gradient (engine.Gradient.new(), SetKeys(colorKeys,
// alphaKeys) with keys as tables {color = c, time = t} and {alpha = a, time = t}, Evaluate(t),
// colorKeys, alphaKeys), and the particle systems: engine.ParticleSystem's renderer, an
// engine.Renderer's sharedMaterial.
#include <memory>
#include <tuple>
#include <vector>

#include "engine/gradient.h"
#include "engine/lua_bind/engine_bindings.h"
#include "engine/lua_bind/lua_class_builder.h"
#include "engine/lua_bind/lua_record.h"
#include "engine/lua_bind/lua_shared.h"
#include "engine/particle_system.h"

namespace engine {

template <>
struct ValueConvert<GradientColorKey> : LuaRecordConvert<GradientColorKey> {
  static auto Fields() {
    return std::tuple{LuaField("color", &GradientColorKey::color), LuaField("time", &GradientColorKey::time)};
  }
};

template <>
struct ValueConvert<GradientAlphaKey> : LuaRecordConvert<GradientAlphaKey> {
  static auto Fields() {
    return std::tuple{LuaField("alpha", &GradientAlphaKey::alpha), LuaField("time", &GradientAlphaKey::time)};
  }
};

void BindEffects() {
  BindLuaShared<Gradient>("engine.Gradient");
  LuaClassBuilder<void>("engine.Gradient")
      .Static("new", [] { return std::make_shared<Gradient>(); })
      .Method("SetKeys", &Gradient::SetKeys)
      .Method("Evaluate", &Gradient::Evaluate)
      .Accessor("colorKeys", &Gradient::colorKeys)
      .Accessor("alphaKeys", &Gradient::alphaKeys);
  LuaClassBuilder<Renderer>().Accessor(
      "sharedMaterial", &Renderer::sharedMaterial,
      [](Renderer& renderer, Material* material) { renderer.setSharedMaterial(material); });
  LuaClassBuilder<ParticleSystem>().Accessor("renderer", &ParticleSystem::renderer);
}

}  // namespace engine
