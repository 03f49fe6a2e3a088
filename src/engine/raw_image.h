#pragma once

#include <memory>
#include <utility>

#include "engine/graphic.h"
#include "engine/texture.h"

namespace engine {

// An image control showing a texture (a camera's picture) rather than a sprite. It shares the
// texture with whoever feeds it.
class RawImage : public Graphic {
 public:
  const std::shared_ptr<const Texture>& texture() const { return texture_; }
  void setTexture(std::shared_ptr<const Texture> texture) {
    texture_ = std::move(texture);
    SetVerticesDirty();
  }

 private:
  std::shared_ptr<const Texture> texture_;
};

}  // namespace engine
