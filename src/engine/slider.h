#pragma once

#include <algorithm>

#include "engine/event.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/selectable.h"

namespace engine {

// A bar with a value between its limits (the progress bar of the upgrade scene). While
// interactable, a press sets the value from where the pointer is along the bar's rectangle, left
// edge the minimum and right edge the maximum, and a drag moves it on. Its fill object, when it has
// one, spans from the bar's left edge to the value: its right anchor is the normalized value.
class Slider : public Selectable, public IDragHandler, public IPointerUpHandler {
 public:
  float value() const { return value_; }
  // Clamped to [minValue, maxValue]; raises onValueChanged when the value changes.
  void setValue(float value) {
    value = std::clamp(value, minValue_, maxValue_);
    if (value == value_) return;
    value_ = value;
    UpdateFill();
    onValueChanged_.Raise(value_);
  }
  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  void setLimits(float minValue, float maxValue) {
    minValue_ = minValue;
    maxValue_ = std::max(minValue, maxValue);
    setValue(value_);
  }
  float normalizedValue() const {
    return maxValue_ > minValue_ ? (value_ - minValue_) / (maxValue_ - minValue_) : 0;
  }
  Event<float>& onValueChanged() { return onValueChanged_; }
  Ref<GameObject> fillRect() const { return fillRect_; }
  void setFillRect(GameObject* fill) {
    fillRect_ = fill;
    UpdateFill();
  }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  // Nothing of the slider's own; subclasses add theirs.
  void OnPointerUp(PointerEventData&) override {}

 private:
  void SetValueFromPointer(const PointerEventData& eventData);
  void UpdateFill();

  float value_ = 0;
  float minValue_ = 0;
  float maxValue_ = 1;
  Ref<GameObject> fillRect_;
  Event<float> onValueChanged_{"onValueChanged handler"};
};

}  // namespace engine
