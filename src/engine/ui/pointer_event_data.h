#pragma once

#include "engine/math.h"
#include "engine/object.h"

namespace engine {

// What a pointer handler learns about the press it is part of. Positions are in world space.
struct PointerEventData {
  int pointerId = 0;
  Vector2 position;
  Vector2 pressPosition;
  // Movement since the previous event of this pointer.
  Vector2 delta;
  Vector2 scrollDelta;
  bool dragging = false;
  // The object that took the press (its pointer-down or click handler), and the one being dragged.
  Ref<GameObject> pointerPress;
  Ref<GameObject> pointerDrag;
  // The object the pointer was over when the event was raised.
  Ref<GameObject> pointerCurrentRaycast;
};

}  // namespace engine
