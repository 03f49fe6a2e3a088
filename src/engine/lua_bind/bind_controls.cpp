// The UI controls: their fields are the property tables; the events are bound here.
#include "engine/button.h"
#include "engine/lua_bind/engine_bindings.h"
#include "engine/lua_bind/lua_class_builder.h"
#include "engine/lua_bind/lua_event.h"
#include "engine/slider.h"

namespace engine {

void BindControls() {
  LuaEventBinding<Button>::Bind(LuaClassBuilder<Button>().cls(), "onClick",
                                "engine.Button.ButtonClickedEvent", &Button::onClick);
  LuaClassBuilder<Button>().Method("Click", &Button::Click);
  LuaEventBinding<Slider, float>::Bind(LuaClassBuilder<Slider>().cls(), "onValueChanged",
                                       "engine.Slider.SliderEvent", &Slider::onValueChanged);
  LuaClassBuilder<Slider>().Accessor("normalizedValue", &Slider::normalizedValue);
}

}  // namespace engine
