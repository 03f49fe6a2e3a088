#pragma once

#include <functional>

#include "engine/object.h"
#include "engine/ui/pointer_handlers.h"

namespace Runtime {

// Relays a control's click and drags to the game's callbacks, letting one drag run at a time
// across every PointerEvent of the app: while one is dragged, the others' clicks and drag starts
// are ignored. One disabled or destroyed while dragged ends its drag, so the others do not stay
// locked out.
class PointerEvent : public engine::Component,
                     public engine::IPointerClickHandler,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
 public:
  using DragCallback = std::function<void(const engine::PointerEventData&)>;

  // Some drag is running.
  static inline bool sOneMove = false;

  std::function<void()> onClick;
  DragCallback onBeginDragon;
  DragCallback onDrag;
  DragCallback onEndDrag;
  // This component's drag is running.
  bool isCurMove = false;

  void OnPointerClick(engine::PointerEventData& eventData) override;
  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;
  void OnDisable() override { EndOwnDrag(); }

 private:
  void EndOwnDrag();
};

}  // namespace Runtime
