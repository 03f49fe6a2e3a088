#pragma once

#include "engine/object.h"
#include "engine/ui/pointer_handlers.h"

namespace engine {

// A control the user can select: pressing it makes it the event system's selected object while
// it is interactable.
class Selectable : public Component, public IPointerDownHandler {
 public:
  bool interactable() const { return interactable_; }
  void setInteractable(bool value) { interactable_ = value; }
  bool IsInteractable() const { return interactable_ && isActiveAndEnabled(); }

  void OnPointerDown(PointerEventData& eventData) override;

 private:
  bool interactable_ = true;
};

}  // namespace engine
