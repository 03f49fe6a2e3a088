#pragma once

#include "engine/event.h"
#include "engine/ui/selectable.h"

namespace engine {

// A clickable control. Pointer clicks on it come from the event system; a disabled or inactive
// button, or one made non-interactable, ignores them.
class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<>& onClick() { return onClick_; }

  // A press and release over the button, made by the pointer or in code. Returns whether the
  // click was taken.
  bool Click() {
    if (!IsInteractable()) return false;
    onClick_.Raise();
    return true;
  }

  void OnPointerClick(PointerEventData&) override { Click(); }

 private:
  Event<> onClick_{"onClick handler"};
};

}  // namespace engine
