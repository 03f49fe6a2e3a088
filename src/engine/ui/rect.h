#pragma once

#include <algorithm>

#include "engine/math.h"

namespace engine {

// An axis-aligned rectangle: its lower-left corner and its size.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const Rect&, const Rect&) = default;

  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 center() const { return {x + width / 2, y + height / 2}; }
  bool empty() const { return width <= 0 || height <= 0; }
  // Edges included; an empty rectangle holds no point, so a zero-size label never takes a hit.
  bool Contains(Vector2 point) const {
    return !empty() && point.x >= xMin() && point.x <= xMax() && point.y >= yMin() && point.y <= yMax();
  }
  Rect Intersect(const Rect& other) const {
    float left = std::max(xMin(), other.xMin()), bottom = std::max(yMin(), other.yMin());
    float right = std::min(xMax(), other.xMax()), top = std::min(yMax(), other.yMax());
    return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
  }
};

}  // namespace engine
