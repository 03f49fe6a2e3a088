#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace engine {

// The engine's JPEG quality when a caller names none.
inline constexpr int kDefaultJpegQuality = 75;

// 8-bit pixels of `channels` (3: RGB, 4: RGBA) per pixel, rows from the top, encoded as a file's
// bytes. Throws std::invalid_argument when the pixels do not cover width × height, and
// std::runtime_error when the encoder fails.
std::string EncodePng(std::span<const std::uint8_t> pixels, int width, int height, int channels);
std::string EncodeJpeg(std::span<const std::uint8_t> pixels, int width, int height, int channels,
                       int quality = kDefaultJpegQuality);

}  // namespace engine
