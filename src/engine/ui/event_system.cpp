#include "engine/ui/event_system.h"

#include "engine/ui/event_dispatch.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/raycast.h"
#include "engine/ui/selectable.h"

namespace engine {

void EventSystem::PointerDown(int pointerId, Vector2 position) {
  if (pointerId == 0 && !pendingPress_) pendingPress_ = position;
  Press& press = presses_[pointerId] = Press{};
  PointerEventData& data = press.data;
  data.pointerId = pointerId;
  data.position = data.pressPosition = position;
  GameObject* hit = Raycast(world_, position);
  data.pointerCurrentRaycast = hit;
  // Pressing anything but the selected control drops the selection; a control selects itself.
  if (HandlerObject<Selectable>(hit) != currentSelectedGameObject()) SetSelectedGameObject(nullptr);
  GameObject* pressed = HandlerObject<IPointerDownHandler>(hit);
  if (!pressed) pressed = HandlerObject<IPointerClickHandler>(hit);
  data.pointerPress = pressed;
  data.pointerDrag = HandlerObject<IDragHandler>(hit);
  Execute<IInitializePotentialDragHandler>(
      data.pointerDrag.get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
  Execute<IPointerDownHandler>(pressed, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::PointerMove(int pointerId, Vector2 position) {
  auto found = presses_.find(pointerId);
  if (found == presses_.end()) return;
  Press& press = found->second;
  Moved(press, position);
  BeginDragPastThreshold(press);
  PointerEventData& data = press.data;
  if (!data.dragging || !data.pointerDrag) return;
  // A drag of another object takes the press away from the one pressed: it is released, unclicked.
  if (data.pointerPress.get() != data.pointerDrag.get()) {
    Execute<IPointerUpHandler>(data.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    press.eligibleForClick = false;
    data.pointerPress = nullptr;
  }
  Execute<IDragHandler>(data.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::PointerUp(int pointerId, Vector2 position) {
  auto found = presses_.find(pointerId);
  if (found == presses_.end()) return;
  Press press = std::move(found->second);
  presses_.erase(found);
  Moved(press, position);
  PointerEventData& data = press.data;
  Execute<IPointerUpHandler>(data.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  GameObject* released = HandlerObject<IPointerClickHandler>(data.pointerCurrentRaycast.get());
  if (press.eligibleForClick && data.pointerPress && data.pointerPress.get() == released)
    Execute<IPointerClickHandler>(released, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  if (data.dragging)
    Execute<IEndDragHandler>(data.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
}

void EventSystem::Scroll(Vector2 position, Vector2 scrollDelta) {
  PointerEventData data;
  data.position = data.pressPosition = position;
  data.scrollDelta = scrollDelta;
  GameObject* hit = Raycast(world_, position);
  data.pointerCurrentRaycast = hit;
  Execute<IScrollHandler>(HandlerObject<IScrollHandler>(hit), [&](IScrollHandler& h) { h.OnScroll(data); });
}

void EventSystem::Tap(Vector2 position, int pointerId) {
  PointerDown(pointerId, position);
  PointerUp(pointerId, position);
}

void EventSystem::Moved(Press& press, Vector2 position) {
  PointerEventData& data = press.data;
  data.delta = {position.x - data.position.x, position.y - data.position.y};
  data.position = position;
  data.pointerCurrentRaycast = Raycast(world_, position);
}

void EventSystem::BeginDragPastThreshold(Press& press) {
  PointerEventData& data = press.data;
  if (data.dragging || !data.pointerDrag) return;
  float dx = data.position.x - data.pressPosition.x, dy = data.position.y - data.pressPosition.y;
  if (dx * dx + dy * dy < dragThreshold_ * dragThreshold_) return;
  data.dragging = true;
  Execute<IBeginDragHandler>(data.pointerDrag.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
}

}  // namespace engine
