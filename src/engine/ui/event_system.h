#pragma once

#include <map>
#include <optional>
#include <utility>

#include "engine/object.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {

class World;

// Turns pointer input into the handler calls of the UI objects under it, and keeps the selected
// object. Input is injected (the host's touches, or a tap the runtime makes) and handled inside
// the call. Each pointer is captured by the objects it pressed and dragged: its release and its
// drag moves go to them wherever the pointer is.
class EventSystem {
 public:
  explicit EventSystem(World& world) : world_(world) {}

  void PointerDown(int pointerId, Vector2 position);
  void PointerMove(int pointerId, Vector2 position);
  void PointerUp(int pointerId, Vector2 position);
  void Scroll(Vector2 position, Vector2 scrollDelta);
  // A press and release at one point.
  void Tap(Vector2 position, int pointerId = 0);

  // Where the primary pointer (id 0: the first touch, the left mouse button) went down, during
  // this frame as a frame's components see input: a press made since the previous frame began
  // shows in this one (the first, when there were several). None when it did not go down.
  std::optional<Vector2> primaryPointerDown() const { return framePress_; }
  // At the start of each frame, by the engine.
  void BeginFrame() { framePress_ = std::exchange(pendingPress_, std::nullopt); }

  // How far a pressed pointer moves before a drag begins, in world units.
  float dragThreshold() const { return dragThreshold_; }
  void setDragThreshold(float distance) { dragThreshold_ = distance; }

  // Absent when nothing is selected or the selected object is gone, also when kept past the call.
  Ref<GameObject> currentSelectedGameObject() const { return selected_; }
  void SetSelectedGameObject(GameObject* object) { selected_ = object; }

 private:
  struct Press {
    PointerEventData data;
    bool eligibleForClick = true;
  };

  void Moved(Press& press, Vector2 position);
  void BeginDragPastThreshold(Press& press);

  World& world_;
  float dragThreshold_ = 10;
  std::map<int, Press> presses_;
  Ref<GameObject> selected_;
  std::optional<Vector2> pendingPress_;
  std::optional<Vector2> framePress_;
};

}  // namespace engine
