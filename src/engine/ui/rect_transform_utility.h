#pragma once

#include <optional>

#include "engine/camera.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {

// Conversions between screen points (pixels from the lower left) and UI rectangles. `camera` is
// the one the rectangle's canvas is seen through; null for an overlay canvas, whose world has its
// origin at the screen's centre, one unit a pixel.
struct RectTransformUtility {
  // The world point of the rectangle's plane under the screen point; absent when the camera's ray
  // through it does not meet the plane in front of the camera.
  static std::optional<Vector3> ScreenPointToWorldPointInRectangle(GameObject& rect, Vector2 screenPoint,
                                                                   const Camera* camera);
  // The same point in the rectangle's own space (its pivot at the origin, before its scale).
  static std::optional<Vector2> ScreenPointToLocalPointInRectangle(GameObject& rect, Vector2 screenPoint,
                                                                   const Camera* camera);
  static bool RectangleContainsScreenPoint(GameObject& rect, Vector2 screenPoint, const Camera* camera);
  static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 worldPoint);
};

}  // namespace engine
