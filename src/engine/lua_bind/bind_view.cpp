// The screen, cameras, canvases and the screen <-> rectangle conversions.
#include <optional>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/lua_bind/engine_bindings.h"
#include "engine/lua_bind/lua_class_builder.h"
#include "engine/lua_bind/lua_containers.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {
namespace {

// The screen is looked up through the engine at each call, so width and height give the current
// values and not those at registration.
void BindScreen() {
  auto screen = []() -> Screen& { return Engine::Get().screen(); };
  // Width and height have no setter; a script changes them together through SetResolution.
  LuaClassBuilder<void>("engine.Screen")
      .StaticAccessor("width", [screen] { return screen().width(); })
      .StaticAccessor("height", [screen] { return screen().height(); })
      .Static("SetResolution", [screen](int width, int height) { screen().SetResolution(width, height); });
}

// Mixes members read on one camera with static ones read on the class itself. The static ones ask
// Camera again at each access, and allCamerasCount is the size of the list that allCameras gives,
// so the two follow the same rule about which cameras count.
void BindCamera() {
  LuaClassBuilder<Camera>()
      .Accessor("aspect", &Camera::aspect, &Camera::setAspect)
      .Method("ResetAspect", &Camera::ResetAspect)
      .Accessor("forward", &Camera::forward)
      .Accessor("up", &Camera::up)
      .Accessor("right", &Camera::right)
      .Method("WorldToScreenPoint", &Camera::WorldToScreenPoint)
      .StaticAccessor("main", [] { return Camera::main(); })
      .StaticAccessor("allCameras", [] { return Camera::allCameras(); })
      .StaticAccessor("allCamerasCount", [] { return static_cast<int>(Camera::allCameras().size()); });
}

// Binds the canvas and its scaler together with the enumerations their settings use, so scripts
// can write names in place of numbers.
void BindCanvas() {
  LuaClassBuilder<Canvas>()
      .Accessor("isRootCanvas", &Canvas::isRootCanvas)
      .Accessor("rootCanvas", &Canvas::rootCanvas);
  // Each mode is listed by hand, and one added to the C++ enumeration needs an entry here before
  // Lua can name it.
  LuaClassBuilder<void>("engine.RenderMode")
      .Enumerators<RenderMode>({{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                                {"WorldSpace", RenderMode::WorldSpace}});
  using Scaler = CanvasScaler;
  // Lets a script run the scaler's Handle step itself by calling the method on the component.
  LuaClassBuilder<Scaler>().Method("Handle", &Scaler::Handle);
  // The dotted name nests the enumeration under the scaler, so a script writes
  // engine.CanvasScaler.ScaleMode.ConstantPixelSize.
  LuaClassBuilder<void>("engine.CanvasScaler.ScaleMode")
      .Enumerators<Scaler::ScaleMode>({{"ConstantPixelSize", Scaler::ScaleMode::ConstantPixelSize},
                                       {"ScaleWithScreenSize", Scaler::ScaleMode::ScaleWithScreenSize}});
  // Nested in the same way as ScaleMode, with its own C++ type, so the two sets of names stay
  // apart.
  LuaClassBuilder<void>("engine.CanvasScaler.ScreenMatchMode")
      .Enumerators<Scaler::ScreenMatchMode>(
          {{"MatchWidthOrHeight", Scaler::ScreenMatchMode::MatchWidthOrHeight},
           {"Expand", Scaler::ScreenMatchMode::Expand},
           {"Shrink", Scaler::ScreenMatchMode::Shrink}});
}

// A point the conversion cannot give is nil.
void BindRectTransformUtility() {
  using U = RectTransformUtility;
  // The three functions that take a rectangle test its object before dereferencing it. The camera
  // is passed on as a pointer without a test, so a null one reaches RectTransformUtility as it is.
  LuaClassBuilder<void>("engine.RectTransformUtility")
      .Static("ScreenPointToLocalPointInRectangle",
              [](TransformView rect, Vector2 screen, Camera* camera) -> std::optional<Vector2> {
                // A view without an object gives nil, the same answer as a point that cannot be
                // converted, so a script has one case to handle.
                if (!rect.object) return std::nullopt;
                return U::ScreenPointToLocalPointInRectangle(*rect.object, screen, camera);
              })
      .Static("ScreenPointToWorldPointInRectangle",
              [](TransformView rect, Vector2 screen, Camera* camera) -> std::optional<Vector3> {
                // Same rule as the local conversion above, but the result is a Vector3 in world
                // space.
                if (!rect.object) return std::nullopt;
                return U::ScreenPointToWorldPointInRectangle(*rect.object, screen, camera);
              })
      .Static("RectangleContainsScreenPoint",
              [](TransformView rect, Vector2 screen, Camera* camera) {
                // The && stops at a null object before the dereference, and the answer is then
                // false, not nil: a missing rectangle contains no point.
                return rect.object && U::RectangleContainsScreenPoint(*rect.object, screen, camera);
              })
      .Static("WorldToScreenPoint",
              [](Camera* camera, Vector3 world) { return U::WorldToScreenPoint(camera, world); });
}

}  // namespace

// The single entry point for this group; the four helpers are local to the file and are reached
// only from here.
void BindView() {
  BindScreen();
  BindCamera();
  BindCanvas();
  BindRectTransformUtility();
}

}  // namespace engine
