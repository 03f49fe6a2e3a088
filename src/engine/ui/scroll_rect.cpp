#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// The x (0) or y (1) of a vector, and a rectangle's extent on that axis.
float& On(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Min(const Rect& r, int axis) { return axis == 0 ? r.x : r.y; }
float Size(const Rect& r, int axis) { return axis == 0 ? r.width : r.height; }

Vector2 Minus(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }

// A smaller content rectangle takes the viewport's size, spreading from where its pivot is.
void GrowToView(Rect& content, const Rect& view, Vector2 pivot) {
  float excessX = view.width - content.width, excessY = view.height - content.height;
  if (excessX > 0) content.x -= excessX * pivot.x, content.width = view.width;
  if (excessY > 0) content.y -= excessY * pivot.y, content.height = view.height;
}

// The content's parent's world scale: what one unit of anchored position is in the world.
Vector2 ParentScale(GameObject& content) {
  GameObject* parent = content.parent();
  return parent ? WorldFrameOf(*parent).scale : Vector2{1, 1};
}

constexpr float kEdgeTolerance = 0.001f;

}  // namespace

Ref<GameObject> ScrollRect::viewport() const { return viewport_ ? viewport_ : gameObject(); }

ScrollRect::Bounds ScrollRect::CurrentBounds() const {
  Bounds bounds;
  if (GameObject* view = viewport()) bounds.view = WorldRect(*view);
  if (GameObject* content = content_) {
    bounds.content = WorldRect(*content);
    GrowToView(bounds.content, bounds.view, content->transform().pivot);
  }
  return bounds;
}

Vector2 ScrollRect::Offset(const Bounds& bounds, Vector2 shift) const {
  Vector2 offset;
  if (motion_.movementType == MovementType::Unrestricted) return offset;
  for (int axis : {0, 1}) {
    if (!Moves(axis)) continue;
    float contentMin = Min(bounds.content, axis) + On(shift, axis);
    float toMin = Min(bounds.view, axis) - contentMin;
    float toMax =
        Min(bounds.view, axis) + Size(bounds.view, axis) - (contentMin + Size(bounds.content, axis));
    // The left edge and the top edge win when the content is exactly the viewport's size.
    bool leftFirst = axis == 0;
    if (leftFirst && toMin < -kEdgeTolerance) {
      On(offset, axis) = toMin;
    } else if (toMax > kEdgeTolerance) {
      On(offset, axis) = toMax;
    } else if (toMin < -kEdgeTolerance) {
      On(offset, axis) = toMin;
    }
  }
  return offset;
}

Vector2 ScrollRect::ToContentUnits(Vector2 world) const {
  Vector2 scale = content_ ? ParentScale(*content_) : Vector2{1, 1};
  return {scale.x != 0 ? world.x / scale.x : 0, scale.y != 0 ? world.y / scale.y : 0};
}

Vector2 ScrollRect::ToWorldUnits(Vector2 local) const {
  Vector2 scale = content_ ? ParentScale(*content_) : Vector2{1, 1};
  return {local.x * scale.x, local.y * scale.y};
}

void ScrollRect::ShiftContent(Vector2 shift) {
  GameObject* content = content_;
  if (!content) return;
  Vector2& position = content->transform().anchoredPosition;
  if (horizontal_) position.x += shift.x;
  if (vertical_) position.y += shift.y;
}

float ScrollRect::NormalizedPosition(int axis) const {
  Bounds bounds = CurrentBounds();
  float hidden = Size(bounds.content, axis) - Size(bounds.view, axis);
  float beforeView = Min(bounds.view, axis) - Min(bounds.content, axis);
  if (hidden <= kEdgeTolerance) return beforeView > 0 ? 1 : 0;
  return beforeView / hidden;
}

void ScrollRect::SetNormalizedPosition(int axis, float value) {
  GameObject* content = content_;
  if (!content || !std::isfinite(value)) return;
  Bounds bounds = CurrentBounds();
  float hidden = Size(bounds.content, axis) - Size(bounds.view, axis);
  Vector2 shift;
  On(shift, axis) = Min(bounds.view, axis) - value * hidden - Min(bounds.content, axis);
  Vector2 local = ToContentUnits(shift);
  if (std::abs(On(local, axis)) <= 0.01f) return;
  float& position = On(content->transform().anchoredPosition, axis);
  position += On(local, axis);
  On(velocity_, axis) = 0;
}

void ScrollRect::setNormalizedPosition(Vector2 position) {
  SetNormalizedPosition(0, position.x);
  SetNormalizedPosition(1, position.y);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  if (!isActiveAndEnabled() || !content_) return;
  pointerStart_ = eventData.position;
  contentStart_ = content_->transform().anchoredPosition;
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  if (!dragging_ || !isActiveAndEnabled() || !content_) return;
  Bounds bounds = CurrentBounds();
  // Where the pointer puts the content, as a shift from where it is now (world units).
  Vector2 fromStart = Minus(contentStart_, content_->transform().anchoredPosition);
  Vector2 worldFromStart = ToWorldUnits(fromStart);
  Vector2 shift{worldFromStart.x + eventData.position.x - pointerStart_.x,
                worldFromStart.y + eventData.position.y - pointerStart_.y};
  Vector2 offset = Offset(bounds, shift);
  for (int axis : {0, 1})
    On(shift, axis) =
        DraggedPosition(On(shift, axis), On(offset, axis), motion_.movementType, Size(bounds.view, axis));
  ShiftContent(ToContentUnits(shift));
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& eventData) {
  if (!isActiveAndEnabled() || !content_) return;
  // Wheeling up shows what is above; a one-way view takes the stronger wheel axis as its own.
  Vector2 delta{eventData.scrollDelta.x, -eventData.scrollDelta.y};
  if (vertical_ && !horizontal_) {
    if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal_ && !vertical_) {
    if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  Vector2 shift{delta.x * scrollSensitivity_, delta.y * scrollSensitivity_};
  if (motion_.movementType == MovementType::Clamped) {
    Vector2 back = ToContentUnits(Offset(CurrentBounds(), ToWorldUnits(shift)));
    shift = {shift.x + back.x, shift.y + back.y};
  }
  ShiftContent(shift);
}

void ScrollRect::Glide(float dt) {
  Bounds bounds = CurrentBounds();
  Vector2 offset = ToContentUnits(Offset(bounds, {}));
  if (offset == Vector2{} && velocity_ == Vector2{}) return;
  Vector2 position = content_->transform().anchoredPosition;
  Vector2 shift;
  for (int axis : {0, 1}) {
    if (!Moves(axis)) {
      On(velocity_, axis) = 0;
      continue;
    }
    float from = On(position, axis);
    On(shift, axis) = ReleasedStep(motion_, from, On(offset, axis), On(velocity_, axis), dt) - from;
  }
  if (motion_.movementType == MovementType::Clamped) {
    Vector2 back = ToContentUnits(Offset(bounds, ToWorldUnits(shift)));
    shift = {shift.x + back.x, shift.y + back.y};
    // Held at an edge: the glide ends there.
    for (int axis : {0, 1})
      if (On(back, axis) != 0) On(velocity_, axis) = 0;
  }
  ShiftContent(shift);
}

void ScrollRect::LateUpdate() {
  GameObject* content = content_;
  if (!content) return;
  auto dt = static_cast<float>(Engine::Get().time().unscaledDeltaTime());
  if (dt > 0 && !dragging_) Glide(dt);
  Vector2 position = content->transform().anchoredPosition;
  if (dt > 0 && dragging_ && motion_.inertia) {
    Vector2 moved = Minus(position, previousPosition_);
    velocity_ = {TrackedVelocity(velocity_.x, moved.x / dt, dt),
                 TrackedVelocity(velocity_.y, moved.y / dt, dt)};
  }
  Bounds bounds = CurrentBounds();
  if (bounds == previousBounds_ && position == previousPosition_) return;
  previousBounds_ = bounds;
  previousPosition_ = position;
  onValueChanged_.Raise(normalizedPosition());
}

}  // namespace engine
