// Constructors of the value types (lua_value_types.h holds their instances' behaviour).
#include <optional>

#include "engine/lua_bind/engine_bindings.h"
#include "engine/lua_bind/lua_class_builder.h"
#include "engine/ui/rect.h"

namespace engine {

// Every component may be left out, since each parameter is an optional float;
// engine.Vector3.new(1) gives {1, 0, 0}.
void BindValueTypes() {
  using Number = std::optional<float>;
  LuaClassBuilder<void>("engine.Vector2").Static("new", [](Number x, Number y) {
    return Vector2{x.value_or(0), y.value_or(0)};
  });
  LuaClassBuilder<void>("engine.Vector3").Static("new", [](Number x, Number y, Number z) {
    return Vector3{x.value_or(0), y.value_or(0), z.value_or(0)};
  });
  // Alpha is the one component that defaults to 1, so engine.Color.new(1, 0, 0) is an opaque red,
  // not an invisible one.
  LuaClassBuilder<void>("engine.Color").Static("new", [](Number r, Number g, Number b, Number a) {
    return Color{r.value_or(0), g.value_or(0), b.value_or(0), a.value_or(1)};
  });
  // The last two numbers are a size, not the opposite corner.
  LuaClassBuilder<void>("engine.Rect").Static("new", [](Number x, Number y, Number width, Number height) {
    return Rect{x.value_or(0), y.value_or(0), width.value_or(0), height.value_or(0)};
  });
}

}  // namespace engine
