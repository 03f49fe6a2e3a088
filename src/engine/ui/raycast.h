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

// The same for a screen point (pixels from the lower left): each root's tree takes it where its
// canvas shows it, so a scaled canvas or one seen through a camera is hit where it is drawn.
GameObject* RaycastScreen(const World& world, Vector2 screenPoint);

}  // namespace engine
