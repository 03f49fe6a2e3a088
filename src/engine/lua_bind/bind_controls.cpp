// The UI controls: their fields are the property tables; the events are bound here, with a
// dropdown's options as a list of their texts.
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/lua_bind/engine_bindings.h"
#include "engine/lua_bind/lua_class_builder.h"
#include "engine/lua_bind/lua_event.h"
#include "engine/slider.h"
#include "engine/ui/dropdown.h"

namespace engine {

void BindControls() {
  LuaEventBinding<Button>::Bind(LuaClassBuilder<Button>().cls(), "onClick",
                                "engine.Button.ButtonClickedEvent", &Button::onClick);
  LuaClassBuilder<Button>().Method("Click", &Button::Click);
  LuaEventBinding<Slider, float>::Bind(LuaClassBuilder<Slider>().cls(), "onValueChanged",
                                       "engine.Slider.SliderEvent", &Slider::onValueChanged);
  LuaClassBuilder<Slider>().Accessor("normalizedValue", &Slider::normalizedValue);
  LuaEventBinding<Dropdown, int>::Bind(LuaClassBuilder<Dropdown>().cls(), "onValueChanged",
                                       "engine.Dropdown.DropdownEvent", &Dropdown::onValueChanged);
  LuaClassBuilder<Dropdown>()
      .Accessor("options",
                [](const Dropdown& dropdown) {
                  std::vector<std::string> texts;
                  for (const auto& option : dropdown.options()) texts.push_back(option.text);
                  return texts;
                })
      .Method("AddOptions", &Dropdown::AddOptions)
      .Method("ClearOptions", &Dropdown::ClearOptions)
      .Method("Show", &Dropdown::Show)
      .Method("Hide", &Dropdown::Hide)
      .Method("IsExpanded", &Dropdown::IsExpanded);
}

}  // namespace engine
