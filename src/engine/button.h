#pragma once

#include <functional>

#include "engine/event.h"
#include "engine/object.h"

namespace engine {

// A clickable control. The engine has no pointer input: a press is a call to Click (the runtime's
// dialog answers and tests make it); a disabled or inactive button ignores it.
class Button : public Component {
 public:
  Event<>& onClick() { return onClick_; }
  bool interactable() const { return interactable_; }
  void setInteractable(bool value) { interactable_ = value; }

  // A press and release over the button. Returns whether the click was taken.
  bool Click() {
    if (!interactable_ || !isActiveAndEnabled()) return false;
    onClick_.Raise();
    return true;
  }

 private:
  Event<> onClick_{"onClick handler"};
  bool interactable_ = true;
};

}  // namespace engine
