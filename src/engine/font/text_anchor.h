#pragma once

namespace engine {

// Where a text's lines sit in its rectangle: rows top to bottom, columns left to right.
enum class TextAnchor {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};

// Wrap breaks lines at the rectangle's width; Overflow lets them run past it.
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
// Truncate drops the lines that do not fit the rectangle's height; Overflow keeps them.
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

// 0 left, 1 centre, 2 right.
constexpr int AnchorColumn(TextAnchor anchor) { return static_cast<int>(anchor) % 3; }
// 0 upper, 1 middle, 2 lower.
constexpr int AnchorRow(TextAnchor anchor) { return static_cast<int>(anchor) / 3; }

}  // namespace engine
