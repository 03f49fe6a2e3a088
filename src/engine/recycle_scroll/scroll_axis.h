#pragma once

namespace engine {

// The direction a recycling list lays its items out in: vertical lists go from the top down,
// horizontal ones from the left.
enum class ScrollAxis { Vertical, Horizontal };

}  // namespace engine
