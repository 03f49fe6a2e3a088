// engine.EventSystem.current: the engine's event system, for input a script injects, as the host's
// touches would come (`engine.EventSystem.current:Tap(button.transform.worldCenter)`). Positions
// are in world space, as UI rectangles are (`transform.worldRect`).
#include <memory>
#include <optional>

#include "engine/engine.h"
#include "engine/lua_bind/engine_bindings.h"
#include "engine/lua_bind/lua_class_builder.h"
#include "engine/ui/event_system.h"
#include "engine/ui/raycast.h"

namespace engine {
namespace {

// What Lua holds: each call goes to the current engine's event system, so a handle never outlives
// the system it names.
struct CurrentEventSystem {
  EventSystem& get() const { return Engine::Get().eventSystem(); }
};

}  // namespace

void BindEventSystem() {
  using S = CurrentEventSystem;
  LuaClassBuilder<void>(BindLuaShared<S>("engine.EventSystem").fullName)
      .StaticAccessor("current", [] { return std::make_shared<S>(); })
      .Method("PointerDown",
              [](const S& s, int pointerId, Vector2 position) { s.get().PointerDown(pointerId, position); })
      .Method("PointerMove",
              [](const S& s, int pointerId, Vector2 position) { s.get().PointerMove(pointerId, position); })
      .Method("PointerUp",
              [](const S& s, int pointerId, Vector2 position) { s.get().PointerUp(pointerId, position); })
      .Method("Scroll", [](const S& s, Vector2 position, Vector2 delta) { s.get().Scroll(position, delta); })
      .Method("Tap", [](const S& s, Vector2 position,
                        std::optional<int> pointerId) { s.get().Tap(position, pointerId.value_or(0)); })
      // The object a screen point (pixels from the lower left) would hit, through its canvas.
      .Method("RaycastScreen",
              [](const S&, Vector2 screenPoint) { return RaycastScreen(Engine::Get().world(), screenPoint); })
      .Method("SetSelectedGameObject",
              [](const S& s, GameObject* object) { s.get().SetSelectedGameObject(object); })
      .Accessor(
          "currentSelectedGameObject", [](const S& s) { return s.get().currentSelectedGameObject(); },
          [](const S& s, GameObject* object) { s.get().SetSelectedGameObject(object); })
      .Accessor(
          "dragThreshold", [](const S& s) { return s.get().dragThreshold(); },
          [](const S& s, float distance) { s.get().setDragThreshold(distance); });
}

}  // namespace engine
