#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/asset.h"
#include "engine/image_decode.h"
#include "engine/texture.h"

namespace engine {

// A decoded image (a ".png" or ".jpg" entry, or a picture made at run time): 8-bit RGBA pixels,
// rows from the top, that an image's sprite or a raw image shows.
class Texture2D final : public Asset, public Texture {
 public:
  Texture2D(std::string name, DecodedImage image) : Asset(std::move(name)), image_(std::move(image)) {}

  int width() const override { return image_.width; }
  int height() const override { return image_.height; }
  const std::vector<std::uint8_t>& pixels() const override { return image_.rgba; }

 private:
  DecodedImage image_;
};

}  // namespace engine
