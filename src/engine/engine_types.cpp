#include "engine/engine_types.h"

#include "engine/button.h"
#include "engine/graphic.h"
#include "engine/object.h"
#include "engine/slider.h"
#include "engine/text.h"
#include "engine/type_builder.h"
#include "engine/ui/mask.h"
#include "engine/ui/selectable.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& registry) {
  registry.Register<Object, void>("engine.Object").Property("name", &Object::name, &Object::setName);
  registry.Register<GameObject, Object>("engine.GameObject");
  registry.Register<Component, Object>("engine.Component")
      .Property("enabled", &Component::enabled, &Component::setEnabled);

  registry.Register<Graphic, Component>("engine.Graphic")
      .Property("color", &Graphic::color, &Graphic::setColor)
      .Property("raycastTarget", &Graphic::raycastTarget, &Graphic::setRaycastTarget);
  registry.Register<Image, Graphic>("engine.Image")
      .Property("sprite", &Image::sprite, &Image::setSprite)
      .Property("fillAmount", &Image::fillAmount, &Image::setFillAmount);
  registry.Register<Text, Graphic>("engine.Text")
      .Property("text", &Text::text, &Text::setText)
      .Property("fontSize", &Text::fontSize, &Text::setFontSize);

  registry.Register<Selectable, Component>("engine.Selectable")
      .Property("interactable", &Selectable::interactable, &Selectable::setInteractable);
  registry.Register<Button, Selectable>("engine.Button");
  // The limits come first: the value is clamped to them.
  registry.Register<Slider, Component>("engine.Slider")
      .Property("minValue", &Slider::minValue,
                [](Slider& slider, float min) { slider.setLimits(min, slider.maxValue()); })
      .Property("maxValue", &Slider::maxValue,
                [](Slider& slider, float max) { slider.setLimits(slider.minValue(), max); })
      .Property("value", &Slider::value, &Slider::setValue);

  registry.Register<Mask, Component>("engine.Mask");
  registry.Register<RectMask2D, Component>("engine.RectMask2D");
}

}  // namespace engine
