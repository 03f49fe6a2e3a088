#pragma once

#include "engine/math.h"
#include "engine/object.h"
#include "engine/tween.h"
#include "engine/ui/pointer_handlers.h"

namespace Runtime {

// Shrinks a button while it is pressed and brings it back to its size at creation once released.
// A quick tap still plays the whole press before the release.
class ButtonScaleEffect : public engine::Component,
                          public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler {
 public:
  float duration = 0.15f;
  engine::Vector3 disVector3{0.8f, 0.8f, 0.8f};
  engine::Vector3 orgVector3;
  engine::TweenPtr tDown;
  engine::TweenPtr tUp;
  bool isPointDown = false;

  void Awake() override;
  void OnDisable() override;
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;

 private:
  void StartPress(float seconds);
  void StartRelease();
};

}  // namespace Runtime
