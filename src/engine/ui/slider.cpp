#include "engine/slider.h"

#include "engine/ui/rect_transform.h"

namespace engine {

void Slider::OnPointerDown(PointerEventData& eventData) {
  Selectable::OnPointerDown(eventData);
  SetValueFromPointer(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) { SetValueFromPointer(eventData); }

void Slider::SetValueFromPointer(const PointerEventData& eventData) {
  if (!IsInteractable()) return;
  Rect rect = WorldRect(*gameObject());
  if (rect.width <= 0) return;
  float along = std::clamp((eventData.position.x - rect.xMin()) / rect.width, 0.0f, 1.0f);
  setValue(minValue_ + along * (maxValue_ - minValue_));
}

}  // namespace engine
