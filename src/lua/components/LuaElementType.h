#pragma once

#include <array>
#include <cstdint>
#include <utility>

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

// The values by name, for the authoring data and the binding.
inline constexpr std::array<std::pair<const char*, LuaElementType>, 15> kLuaElementTypeNames{{
    {"Text", LuaElementType::Text},
    {"Image", LuaElementType::Image},
    {"RawImage", LuaElementType::RawImage},
    {"Slider", LuaElementType::Slider},
    {"ScrollRect", LuaElementType::ScrollRect},
    {"Mask", LuaElementType::Mask},
    {"RectMask2D", LuaElementType::RectMask2D},
    {"Button", LuaElementType::Button},
    {"InputField", LuaElementType::InputField},
    {"Dropdown", LuaElementType::Dropdown},
    {"Toggle", LuaElementType::Toggle},
    {"ToggleGroup", LuaElementType::ToggleGroup},
    {"Transform", LuaElementType::Transform},
    {"RectTransform", LuaElementType::RectTransform},
    {"SceneObject", LuaElementType::SceneObject},
}};

}  // namespace Runtime
