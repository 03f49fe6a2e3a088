#include "engine/ui/ui_objects.h"

namespace engine {

GameObject* UiObject(const std::string& name, GameObject* parent, Vector2 size, Vector2 position) {
  auto object = GameObject::Create(name, parent);
  object->transform().sizeDelta = size;
  object->transform().anchoredPosition = position;
  return object.get();
}

GameObject* UiCover(const std::string& name, GameObject* parent) {
  GameObject* object = UiObject(name, parent, {0, 0}, {0, 0});
  object->transform().anchorMin = {0, 0};
  object->transform().anchorMax = {1, 1};
  return object;
}

Ref<Image> AddPlainImage(GameObject& object, const Color& color) {
  auto image = object.AddComponent<Image>();
  image->setColor(color);
  image->setRaycastTarget(false);
  return image;
}

Ref<Text> AddLabel(GameObject& object, const std::string& text, int fontSize, const Color& color,
                   TextAnchor alignment, FontStyle style) {
  auto label = object.AddComponent<Text>();
  label->setText(text);
  label->setFontSize(fontSize);
  label->setColor(color);
  label->setAlignment(alignment);
  label->setFontStyle(style);
  label->setRaycastTarget(false);
  return label;
}

}  // namespace engine
