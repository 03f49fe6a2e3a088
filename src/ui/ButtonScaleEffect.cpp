/*
 * Runs a press tween and a release tween on the button's scale, with tDown and tUp marking which
 * one is under way. Releasing during a press only clears isPointDown; the press then starts the
 * release when it completes.
 */
#include "ui/ButtonScaleEffect.h"

namespace Runtime {

void ButtonScaleEffect::Awake() { orgVector3 = transform().localScale; }

void ButtonScaleEffect::OnPointerDown(engine::PointerEventData&) {
  isPointDown = true;
  if (tDown) return;
  if (tUp) {
    float x = transform().localScale.x;
    tUp->Kill(false);  // its kill notice forgets it
    StartPress((x - disVector3.x) / duration * duration);
  } else {
    StartPress(duration);
  }
}

void ButtonScaleEffect::OnPointerUp(engine::PointerEventData&) {
  // A running press starts the release itself, and a running release needs no second one.
  if (!tDown && !tUp) StartRelease();
  isPointDown = false;
}

// The restore holds: the tweens are dropped rather than left to move the scale again.
void ButtonScaleEffect::OnDisable() {
  transform().localScale = orgVector3;
  // The field is emptied before the kill, so the tween's own callback no longer matches it.
  if (auto press = std::exchange(tDown, nullptr)) press->Kill(false);
  if (auto release = std::exchange(tUp, nullptr)) release->Kill(false);
  isPointDown = false;
}

void ButtonScaleEffect::StartPress(float seconds) {
  engine::Ref<ButtonScaleEffect> self(this);
  tDown = engine::DOScale(*gameObject(), disVector3, seconds);
  engine::Tween* tween = tDown.get();
  tween->OnComplete([self, tween] {
    // A callback from a replaced tween, or after the component is gone, must not touch the current
    // state.
    if (!self || self->tDown.get() != tween) return;
    if (!self->isPointDown) self->StartRelease();
    self->tDown = nullptr;
  });
}

void ButtonScaleEffect::StartRelease() {
  engine::Ref<ButtonScaleEffect> self(this);
  tUp = engine::DOScale(*gameObject(), orgVector3, duration);
  engine::Tween* tween = tUp.get();
  tween->OnKill([self, tween] {
    if (self && self->tUp.get() == tween) self->tUp = nullptr;
  });
}

}  // namespace Runtime
