#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width × height × 4, rows from the top
};

// Larger images are refused before any pixel is decoded: a header could otherwise ask for any
// amount of memory.
inline constexpr int kMaxImageSide = 16384;
inline constexpr std::uint64_t kMaxImagePixels = 64ull * 1024 * 1024;

// A PNG or JPEG image decoded to RGBA. Throws std::runtime_error saying why it cannot be.
DecodedImage DecodeImage(std::string_view bytes);

}  // namespace engine
