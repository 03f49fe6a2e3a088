#pragma once

#include <cstdint>

namespace engine {

// One 8-bit RGBA pixel. Four bytes with no padding, so a run of them is the RGBA byte layout that
// decoders and image writers take.
struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;
  friend bool operator==(const Color32&, const Color32&) = default;
};
static_assert(sizeof(Color32) == 4);

}  // namespace engine
