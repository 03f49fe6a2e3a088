#pragma once

#include "engine/math.h"

// The one design the screens are laid out for, landscape.
struct ResolutionConfig {
  static constexpr engine::Vector2 DesignResolution{1280, 720};
  // Slightly below 16:9, so that an exact 16:9 screen counts as at least as wide as the design.
  static constexpr float DefaultAspectRatio = 1.7777f;
};
