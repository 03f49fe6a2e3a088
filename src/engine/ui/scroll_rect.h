#pragma once

#include "engine/event.h"
#include "engine/object.h"
#include "engine/ui/movement_type.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect.h"
#include "engine/ui/scroll_motion.h"

namespace engine {

// A scroll view: the user drags, flings and wheels its content within its viewport (its own
// object unless one is set). Content moved past the viewport's edges is pulled back (elastic),
// held at them (clamped) or left (unrestricted); released content glides on and slows down
// (inertia). Motion runs on real time, each frame's late update. The content's anchored position
// is what moves; it need not be a child of the viewport. A normalized position of 0 is the
// content's left or bottom edge at the viewport's, 1 its right or top edge.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  Ref<GameObject> content() const { return content_; }
  void setContent(GameObject* content) { content_ = content; }
  // The object itself when none is set.
  Ref<GameObject> viewport() const;
  void setViewport(GameObject* viewport) { viewport_ = viewport; }
  bool horizontal() const { return horizontal_; }
  void setHorizontal(bool value) { horizontal_ = value; }
  bool vertical() const { return vertical_; }
  void setVertical(bool value) { vertical_ = value; }
  MovementType movementType() const { return motion_.movementType; }
  // Throws std::invalid_argument for a value MovementType does not name.
  void setMovementType(MovementType type) { motion_.movementType = CheckedMovementType(type); }
  float elasticity() const { return motion_.elasticity; }
  void setElasticity(float seconds) { motion_.elasticity = seconds; }
  bool inertia() const { return motion_.inertia; }
  void setInertia(bool value) { motion_.inertia = value; }
  float decelerationRate() const { return motion_.decelerationRate; }
  void setDecelerationRate(float rate) { motion_.decelerationRate = rate; }
  // Content units per unit of wheel.
  float scrollSensitivity() const { return scrollSensitivity_; }
  void setScrollSensitivity(float value) { scrollSensitivity_ = value; }

  // Of the content's anchored position, per second.
  Vector2 velocity() const { return velocity_; }
  void setVelocity(Vector2 velocity) { velocity_ = velocity; }
  void StopMovement() { velocity_ = {}; }
  bool dragging() const { return dragging_; }

  Vector2 normalizedPosition() const {
    return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
  }
  void setNormalizedPosition(Vector2 position);
  float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
  void setHorizontalNormalizedPosition(float value) { SetNormalizedPosition(0, value); }
  float verticalNormalizedPosition() const { return NormalizedPosition(1); }
  void setVerticalNormalizedPosition(float value) { SetNormalizedPosition(1, value); }

  // Raised in the late update of a frame in which the content, the viewport or their sizes
  // changed, with the normalized position (also in the first one).
  Event<Vector2>& onValueChanged() { return onValueChanged_; }

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void OnScroll(PointerEventData& eventData) override;
  void LateUpdate() override;

 private:
  // World rectangles; the content's grown to the viewport's size where it is smaller, placed by
  // its pivot, so that small content rests where its pivot puts it.
  struct Bounds {
    Rect view;
    Rect content;
    friend bool operator==(const Bounds&, const Bounds&) = default;
  };

  bool Moves(int axis) const { return axis == 0 ? horizontal_ : vertical_; }
  Bounds CurrentBounds() const;
  // What brings the content, shifted by `shift` (world), back within the viewport's edges.
  Vector2 Offset(const Bounds& bounds, Vector2 shift) const;
  Vector2 ToContentUnits(Vector2 world) const;
  Vector2 ToWorldUnits(Vector2 local) const;
  // Moves the content by `shift` (content units) along the axes that scroll.
  void ShiftContent(Vector2 shift);
  float NormalizedPosition(int axis) const;
  void SetNormalizedPosition(int axis, float value);
  void Glide(float dt);

  Ref<GameObject> content_;
  Ref<GameObject> viewport_;
  bool horizontal_ = true;
  bool vertical_ = true;
  AxisMotion motion_;
  float scrollSensitivity_ = 1;

  Vector2 velocity_;
  bool dragging_ = false;
  Vector2 pointerStart_;
  Vector2 contentStart_;
  Bounds previousBounds_;
  Vector2 previousPosition_;
  Event<Vector2> onValueChanged_{"onValueChanged handler"};
};

}  // namespace engine
