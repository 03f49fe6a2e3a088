#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine {

// The platform's QR code decoder, with its default settings: RGBA pixels (rows from the top) of a
// width × height picture in, the decoded text out, or nothing when no code is found. Pixels that
// do not cover the picture, or a picture without pixels, find nothing.
class QrDecoder {
 public:
  std::optional<std::string> Decode(std::span<const std::uint8_t> rgba, int width, int height) const;
};

}  // namespace engine
