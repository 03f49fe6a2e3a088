#pragma once

#include "engine/object.h"
#include "engine/world.h"

namespace engine {

// The UI object drawn topmost at `point` (world space) that takes hits: an active object whose
// enabled graphic is a raycast target, whose rectangle holds the point, and that no enabled mask
// above it clips away there. Objects draw in depth-first order, a parent before its children and
// children in order, the active scene's roots before the kept ones; the last one drawn is on top.
// Null when nothing takes the hit.
GameObject* Raycast(const World& world, Vector2 point);

}  // namespace engine
