#pragma once

#include <cstdint>

namespace Runtime {

// The kind of element an injection refers to: authoring data, not consulted when injecting.
enum class LuaElementType : std::int32_t {
  Text = 0,
  Image = 1,
  RawImage = 2,
  Slider = 3,
  ScrollRect = 4,
  Mask = 5,
  RectMask2D = 6,
  Button = 7,
  InputField = 8,
  Dropdown = 9,
  Toggle = 10,
  ToggleGroup = 11,
  Transform = 12,
  RectTransform = 13,
  SceneObject = 14,
};

}  // namespace Runtime
