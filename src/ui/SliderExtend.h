#pragma once

#include <functional>

#include "engine/slider.h"

namespace Runtime {

// The engine's slider telling the game when the pointer goes down on it and comes up again.
class SliderExtend : public engine::Slider {
 public:
  std::function<void()> onPointerUpEvent;
  std::function<void()> onPointerDownEvent;

  void SetPointerUpEvent(std::function<void()> func) { onPointerUpEvent = std::move(func); }
  void SetPointerDownEvent(std::function<void()> func) { onPointerDownEvent = std::move(func); }

  void OnPointerUp(engine::PointerEventData& eventData) override {
    Slider::OnPointerUp(eventData);
    if (onPointerUpEvent) onPointerUpEvent();
  }
  void OnPointerDown(engine::PointerEventData& eventData) override {
    Slider::OnPointerDown(eventData);
    if (onPointerDownEvent) onPointerDownEvent();
  }
};

}  // namespace Runtime
