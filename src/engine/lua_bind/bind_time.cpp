// engine.Time: the frame's clock, read live.
#include "engine/engine.h"
#include "engine/lua_bind/engine_bindings.h"
#include "engine/lua_bind/lua_class_builder.h"

namespace engine {

// The lambda fetches the clock from the engine on each access, so the accessors keep no reference
// to it between calls and registering them reads no time value.
void BindTime() {
  auto time = []() -> Time& { return Engine::Get().time(); };
  // Five entries are given a getter alone; timeScale and captureDeltaTime also get a setter, which
  // passes the number on as a double.
  LuaClassBuilder<void>("engine.Time")
      .StaticAccessor("time", [time] { return time().time(); })
      .StaticAccessor("deltaTime", [time] { return time().deltaTime(); })
      .StaticAccessor("unscaledDeltaTime", [time] { return time().unscaledDeltaTime(); })
      .StaticAccessor("realtimeSinceStartup", [time] { return time().realtimeSinceStartup(); })
      .StaticAccessor("frameCount", [time] { return time().frameCount(); })
      .StaticAccessor(
          "timeScale", [time] { return time().timeScale(); },
          [time](double scale) { time().setTimeScale(scale); })
      .StaticAccessor(
          "captureDeltaTime", [time] { return time().captureDeltaTime(); },
          [time](double seconds) { time().setCaptureDeltaTime(seconds); });
}

}  // namespace engine
