#include "engine/slider.h"

#include "engine/ui/rect_transform.h"

namespace engine {

void Slider::OnPointerDown(PointerEventData& eventData) {
  Selectable::OnPointerDown(eventData);
  SetValueFromPointer(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) { SetValueFromPointer(eventData); }

void Slider::UpdateFill() {
  GameObject* fill = fillRect_.get();
  if (!fill) return;
  Transform& transform = fill->transform();
  transform.anchorMin = {0, 0};
  transform.anchorMax = {normalizedValue(), 1};
  transform.sizeDelta = {0, 0};
  transform.anchoredPosition = {0, 0};
}

void Slider::SetValueFromPointer(const PointerEventData& eventData) {
  if (!IsInteractable()) return;
  Rect rect = WorldRect(*gameObject());
  if (rect.width <= 0) return;
  float along = std::clamp((eventData.position.x - rect.xMin()) / rect.width, 0.0f, 1.0f);
  setValue(minValue_ + along * (maxValue_ - minValue_));
}

}  // namespace engine
