#pragma once

#include <functional>

#include "engine/event.h"
#include "engine/object.h"
#include "engine/snap_scroll/ease.h"
#include "engine/ui/movement_type.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/scroll_motion.h"

namespace engine::snap_scroll {

// The scroll position of a snapping view, driven by drags on its viewport (its own object unless
// one is set) and by animated or immediate moves. Position i shows item i at the view's selected
// place; the range is 0 to the item count less the positions the viewport holds. A released drag
// glides (inertia), is pulled back into range (elastic), and once slow enough snaps to the
// nearest item, which becomes the selection. Motion runs on real time, each frame's update.
class Scroller : public Component,
                 public IInitializePotentialDragHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
 public:
  enum class Direction { Vertical, Horizontal };

  Scroller();

  Ref<GameObject> viewport() const;
  void setViewport(GameObject* viewport) { viewport_ = viewport; }
  Direction scrollDirection() const { return direction_; }
  // Throws std::invalid_argument for a value Direction does not name.
  void setScrollDirection(Direction direction);
  MovementType movementType() const { return motion_.movementType; }
  void setMovementType(MovementType type) { motion_.movementType = CheckedMovementType(type); }
  float elasticity() const { return motion_.elasticity; }
  void setElasticity(float seconds) { motion_.elasticity = seconds; }
  bool inertia() const { return motion_.inertia; }
  void setInertia(bool value) { motion_.inertia = value; }
  float decelerationRate() const { return motion_.decelerationRate; }
  void setDecelerationRate(float rate) { motion_.decelerationRate = rate; }
  // Positions a drag across the whole viewport moves, per position the viewport holds.
  float scrollSensitivity() const { return scrollSensitivity_; }
  void setScrollSensitivity(float value) { scrollSensitivity_ = value; }
  bool draggable() const { return draggable_; }
  void setDraggable(bool value) { draggable_ = value; }
  bool snap() const { return snap_; }
  void setSnap(bool value) { snap_ = value; }
  // Positions per second below which a glide snaps.
  float snapVelocityThreshold() const { return snapVelocityThreshold_; }
  void setSnapVelocityThreshold(float value) { snapVelocityThreshold_ = value; }
  float snapDuration() const { return snapDuration_; }
  void setSnapDuration(float seconds) { snapDuration_ = seconds; }
  Ease snapEase() const { return snapEase_; }
  void setSnapEase(Ease ease) { snapEase_ = CheckedEase(ease); }

  int totalCount() const { return totalCount_; }
  void setTotalCount(int count) { totalCount_ = count < 0 ? 0 : count; }
  // How many positions the viewport holds: 1 for a carousel, its length in items for a list.
  float viewSize() const { return viewSize_; }
  void setViewSize(float positions) { viewSize_ = positions > 0 ? positions : 1; }
  float maxPosition() const;

  float position() const { return position_; }
  float velocity() const { return velocity_; }
  bool dragging() const { return dragging_; }
  bool autoScrolling() const { return autoScroll_.active; }
  // The item the scroller last came to or headed for; -1 before that.
  int selectedIndex() const { return selectedIndex_; }

  // Animates to `position` (kept in range unless unrestricted) over `duration` seconds of real
  // time, and selects the item there; a position that is not a number is ignored. `onComplete` runs once the
  // position is reached; a drag, a jump or another scroll that interrupts the animation drops it uncalled.
  void ScrollTo(float position, float duration, Ease ease = Ease::OutCubic,
                std::function<void()> onComplete = {});
  // Moves to `position` (kept in range unless unrestricted) at once and selects the item there.
  void JumpTo(float position);
  // Ends a glide or an animation where it is.
  void StopMovement();

  // The position, whenever it changes.
  Event<float>& onValueChanged() { return onValueChanged_; }
  // The selected item, whenever it changes.
  Event<int>& onSelectionChanged() { return onSelectionChanged_; }
  Event<>& onBeginDrag() { return onBeginDrag_; }
  Event<>& onEndDrag() { return onEndDrag_; }

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void Update() override;

 private:
  struct AutoScroll {
    bool active = false;
    float from = 0, to = 0, duration = 0, elapsed = 0;
    Ease ease = Ease::Linear;
    std::function<void()> onComplete;
    // Tells this animation from one a position handler started meanwhile.
    unsigned serial = 0;
  };

  float Offset(float position) const;
  float InRange(float position) const;
  int NearestItem(float position) const;
  float ViewportLength() const;
  void SetPosition(float position);
  void Select(int index);
  void Animate(float dt);
  void Settle(float dt);

  Ref<GameObject> viewport_;
  Direction direction_ = Direction::Vertical;
  AxisMotion motion_;
  float scrollSensitivity_ = 1;
  bool draggable_ = true;
  bool snap_ = true;
  float snapVelocityThreshold_ = 0.5f;
  float snapDuration_ = 0.3f;
  Ease snapEase_ = Ease::InOutCubic;
  int totalCount_ = 0;
  float viewSize_ = 1;

  float position_ = 0;
  float previousPosition_ = 0;
  float velocity_ = 0;
  bool dragging_ = false;
  // Released and not yet at rest: a glide, a pull or a snap is still to come.
  bool settling_ = false;
  Vector2 pointerStart_;
  float dragStartPosition_ = 0;
  int selectedIndex_ = -1;
  AutoScroll autoScroll_;
  unsigned autoScrollSerial_ = 0;
  Event<float> onValueChanged_{"scroller position handler"};
  Event<int> onSelectionChanged_{"scroller selection handler"};
  Event<> onBeginDrag_{"scroller start-drag handler"};
  Event<> onEndDrag_{"scroller end-drag handler"};
};

// The object's scroller; one is added when it has none.
Scroller& ScrollerOn(GameObject& object);

}  // namespace engine::snap_scroll
