/*
 * Holds one scroll position and moves it by drag, by timed animation or by the motion after a
 * release. Update picks one of these per frame: a running animation goes first, then a held drag,
 * which only has its speed measured, and otherwise Settle. Moves go through SetPosition, which
 * raises the change event at once, so a handler may start another scroll in the middle of a step.
 * A snap is itself an ordinary ScrollTo.
 */
#include "engine/snap_scroll/scroller.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/engine.h"
#include "engine/ui/rect_transform.h"

namespace engine::snap_scroll {

Scroller::Scroller() {
  // Positions are items, so a glide slows faster and stops sooner than a scroll rectangle's pixels.
  motion_.decelerationRate = 0.03f;
  motion_.stopSpeed = 0.01f;
}

Ref<GameObject> Scroller::viewport() const { return viewport_ ? viewport_ : gameObject(); }

void Scroller::setScrollDirection(Direction direction) {
  if (direction != Direction::Vertical && direction != Direction::Horizontal)
    throw std::invalid_argument("no scroll direction " + std::to_string(static_cast<int>(direction)));
  direction_ = direction;
}

// 10 items with 3 in view give 7; fewer items than the view holds give 0, so there is nowhere to
// scroll.
float Scroller::maxPosition() const { return std::max(0.0f, static_cast<float>(totalCount_) - viewSize_); }

float Scroller::Offset(float position) const {
  if (motion_.movementType == MovementType::Unrestricted) return 0;
  if (position < 0) return -position;
  if (position > maxPosition()) return maxPosition() - position;
  return 0;
}

float Scroller::InRange(float position) const { return position + Offset(position); }

int Scroller::NearestItem(float position) const {
  // The inner max keeps the clamp bounds in order when there are no items; the result is then 0,
  // which Select ignores.
  return std::clamp(static_cast<int>(std::lround(position)), 0, std::max(0, totalCount_ - 1));
}

float Scroller::ViewportLength() const {
  GameObject* view = viewport();
  if (!view) return 0;
  Rect rect = WorldRect(*view);
  return direction_ == Direction::Vertical ? rect.height : rect.width;
}

void Scroller::SetPosition(float position) {
  if (position == position_ || !std::isfinite(position)) return;
  // Stored before the event, so handlers that read the scroller see the new position.
  position_ = position;
  onValueChanged_.Raise(position_);
}

void Scroller::Select(int index) {
  if (totalCount_ == 0 || index == selectedIndex_) return;
  selectedIndex_ = index;
  onSelectionChanged_.Raise(index);
}

void Scroller::StopMovement() {
  // Replacing the record discards its completion callback uncalled. The settling flag is left
  // alone, so a glide stopped by a press can still snap on a later update.
  autoScroll_ = {};
  velocity_ = 0;
}

void Scroller::ScrollTo(float position, float duration, Ease ease, std::function<void()> onComplete) {
  if (!std::isfinite(position)) return;
  StopMovement();
  settling_ = false;
  float to = InRange(position);
  if (!std::isfinite(duration) || duration < 0) duration = 0;
  // Even a zero duration moves nothing here; the position arrives in the next Update with time to
  // spend. The selection, though, changes right away to the item being headed for.
  autoScroll_ = {true, position_, to, duration, 0, ease, std::move(onComplete), ++autoScrollSerial_};
  Select(NearestItem(to));
}

void Scroller::JumpTo(float position) {
  if (!std::isfinite(position)) return;
  StopMovement();
  settling_ = false;
  float to = InRange(position);
  SetPosition(to);
  Select(NearestItem(to));
}

void Scroller::OnInitializePotentialDrag(PointerEventData&) {
  if (draggable_) StopMovement();
}

void Scroller::OnBeginDrag(PointerEventData& eventData) {
  if (!draggable_ || !isActiveAndEnabled()) return;
  StopMovement();
  dragging_ = true;
  settling_ = false;
  pointerStart_ = eventData.position;
  dragStartPosition_ = position_;
  onBeginDrag_.Raise();
}

void Scroller::OnDrag(PointerEventData& eventData) {
  float length = ViewportLength();
  // An animation started during the drag takes over, and pointer moves are ignored while it runs.
  if (!dragging_ || autoScroll_.active || length <= 0) return;
  // Content follows the finger: up in a vertical view, left in a horizontal one, shows later items.
  float moved = direction_ == Direction::Vertical ? eventData.position.y - pointerStart_.y
                                                  : pointerStart_.x - eventData.position.x;
  // Measured from where the drag began, so rounding does not build up over events. Dragging 150
  // along a viewport of 300 that holds 3 positions moves 0.5 * 3 = 1.5 at sensitivity 1.
  float position = dragStartPosition_ + moved / length * viewSize_ * scrollSensitivity_;
  SetPosition(DraggedPosition(position, Offset(position), motion_.movementType, viewSize_));
}

void Scroller::OnEndDrag(PointerEventData&) {
  if (!dragging_) return;
  dragging_ = false;
  // Makes Settle run even when the release had no speed and lies in range, so a slow drag ending
  // between items still snaps.
  settling_ = true;
  onEndDrag_.Raise();
}

void Scroller::Animate(float dt) {
  autoScroll_.elapsed += dt;
  float progress = autoScroll_.duration > 0 ? autoScroll_.elapsed / autoScroll_.duration : 1;
  // Frame times summed in floats fall a hair short of the duration they add up to.
  if (progress >= 1 - 1e-5f) progress = 1;
  // A position handler may replace this animation; the serial then differs, and the new one must
  // be neither finished nor cleared here.
  unsigned serial = autoScroll_.serial;
  SetPosition(autoScroll_.from + (autoScroll_.to - autoScroll_.from) * Evaluate(autoScroll_.ease, progress));
  if (progress < 1 || !autoScroll_.active || autoScroll_.serial != serial) return;
  // Taken out and the record cleared before the call, so the callback can start a scroll of its
  // own without losing it.
  auto onComplete = std::move(autoScroll_.onComplete);
  autoScroll_ = {};
  if (onComplete) Guarded("scroll completion", onComplete);
}

void Scroller::Settle(float dt) {
  float offset = Offset(position_);
  // At rest there is nothing to do, but a position left out of range by a smaller item count still
  // gets through.
  if (!settling_ && offset == 0 && velocity_ == 0) return;
  bool pulled = motion_.movementType == MovementType::Elastic && offset != 0;
  float next = ReleasedStep(motion_, position_, offset, velocity_, dt);
  // A clamped glide that passes an edge stops dead on it, and with no speed left it can snap in
  // this same step.
  if (motion_.movementType == MovementType::Clamped && Offset(next) != 0) {
    next = InRange(next);
    velocity_ = 0;
  }
  SetPosition(next);
  if (pulled) {
    // The pull back lasts until its speed reaches zero; only then is the position put on the edge
    // and its item selected below.
    if (velocity_ != 0) return;
    // Close enough: the pull ends on the edge itself.
    SetPosition(InRange(position_));
  } else if (snap_ && std::abs(velocity_) < snapVelocityThreshold_) {
    // From 2.3 this animates to 2. ScrollTo clears the settling flag and selects the item, so
    // nothing is left to do after it.
    ScrollTo(static_cast<float>(NearestItem(position_)), snapDuration_, snapEase_);
    return;
  } else if (velocity_ != 0) {
    return;
  }
  settling_ = false;
  Select(NearestItem(position_));
}

void Scroller::Update() {
  auto dt = static_cast<float>(Engine::Get().time().unscaledDeltaTime());
  // Also protects the division by dt below.
  if (dt <= 0) return;
  if (autoScroll_.active) {
    Animate(dt);
  } else if (!dragging_) {
    Settle(dt);
  } else if (motion_.inertia) {
    // Drag events move the position between updates, so its change since the last frame gives the
    // speed a release starts with. Without inertia it stays at the zero set when the drag began.
    velocity_ = TrackedVelocity(velocity_, (position_ - previousPosition_) / dt, dt);
  }
  previousPosition_ = position_;
}

Scroller& ScrollerOn(GameObject& object) {
  if (Ref<Scroller> own = object.GetComponent<Scroller>()) return *own;
  return *object.AddComponent<Scroller>();
}

}  // namespace engine::snap_scroll
