#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/asset.h"
#include "engine/image_decode.h"

namespace engine {

// A decoded image (a ".png" or ".jpg" entry): 8-bit RGBA pixels, rows from the top.
class Texture2D final : public Asset {
 public:
  Texture2D(std::string name, DecodedImage image) : Asset(std::move(name)), image_(std::move(image)) {}

  int width() const { return image_.width; }
  int height() const { return image_.height; }
  // width × height × 4 bytes.
  const std::vector<std::uint8_t>& pixels() const { return image_.rgba; }

 private:
  DecodedImage image_;
};

}  // namespace engine
