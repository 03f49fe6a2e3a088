#pragma once

#include "engine/object.h"
#include "engine/ui/rect.h"

namespace engine {

// Where a UI object's rectangle lies, from its anchors, pivot, size and anchored position.
// `rect` is in the object's own space (the pivot at the origin); `pivotInParent` is the pivot's
// place in the parent's space. A root's parent rectangle is the empty one at the origin, so a root
// canvas is centred on the origin of world space.
struct ResolvedRect {
  Rect rect;
  Vector2 pivotInParent;

  Rect inParent() const {
    return {pivotInParent.x + rect.x, pivotInParent.y + rect.y, rect.width, rect.height};
  }
};

ResolvedRect ResolveRect(const Transform& transform, const Rect& parentRect);

// The origin and scale that carry a point of an object's own space into world space, with the
// object's rectangle in its own space. The world's frame is the default one. UI rectangles stay
// axis-aligned: rotations are not applied.
struct WorldFrame {
  Vector2 origin;
  Vector2 scale{1, 1};
  Rect rect;

  WorldFrame Child(const Transform& child) const;
  Rect worldRect() const;
};

// The object's frame: its parents' pivots and scales applied in turn.
WorldFrame WorldFrameOf(GameObject& object);

// The object's rectangle in world space: the parents' pivots and scales applied in turn.
Rect WorldRect(GameObject& object);

// The depth of the plane an object's rectangle lies in: UI rectangles lie flat at their root's.
float PlaneDepthOf(GameObject& object);

}  // namespace engine
