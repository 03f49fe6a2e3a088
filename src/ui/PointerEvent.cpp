#include "ui/PointerEvent.h"

namespace Runtime {

void PointerEvent::OnPointerClick(engine::PointerEventData&) {
  if (sOneMove) return;
  if (onClick) onClick();
}

void PointerEvent::OnBeginDrag(engine::PointerEventData& eventData) {
  if (sOneMove) return;
  // Taken before the call, so a callback that disables this component ends the drag it began.
  sOneMove = true;
  isCurMove = true;
  if (onBeginDragon) onBeginDragon(eventData);
}

void PointerEvent::OnDrag(engine::PointerEventData& eventData) {
  if (isCurMove && onDrag) onDrag(eventData);
}

void PointerEvent::OnEndDrag(engine::PointerEventData& eventData) {
  if (!isCurMove) return;
  if (onEndDrag) onEndDrag(eventData);
  EndOwnDrag();
}

void PointerEvent::EndOwnDrag() {
  if (!isCurMove) return;
  sOneMove = false;
  isCurMove = false;
}

}  // namespace Runtime
