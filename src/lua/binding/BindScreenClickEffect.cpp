// The tap effect in Lua: Runtime.ScreenClickEffect, which the hand-over puts on "AppMain"; a
// script reads its pool (Runtime.ScreenClickEffect.max, mEReady) and what it found (canvas,
// canvasRt, effectGo), and may play it at a screen point (PlayEffect).
#include <vector>

#include "boot/ScreenClickEffect.h"
#include "engine/lua_bind/lua_class_builder.h"
#include "engine/type_builder.h"
#include "lua/binding/HostBindings.h"

namespace Runtime {

void BindScreenClickEffect() {
  engine::TypeRegistry::Instance().Register<ScreenClickEffect, engine::Component>("Runtime.ScreenClickEffect");
  engine::LuaClassBuilder<ScreenClickEffect>()
      .StaticAccessor("max", [] { return ScreenClickEffect::max; })
      .Accessor("mEReady",
                [](const ScreenClickEffect& e) { return std::vector<bool>(e.mEReady.begin(), e.mEReady.end()); })
      .Accessor("canvas", [](ScreenClickEffect& e) { return e.canvas(); })
      .Accessor("canvasRt", [](ScreenClickEffect& e) { return e.canvasRt(); })
      .Accessor("effectGo", [](ScreenClickEffect& e) { return e.effectGo(); })
      .Method("PlayEffect", &ScreenClickEffect::PlayEffect);
}

}  // namespace Runtime
