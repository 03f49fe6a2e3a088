#pragma once

#include <string>

#include "engine/math.h"
#include "engine/object.h"

namespace engine {

// A drawable UI element with a colour.
class Graphic : public Component {
 public:
  const Color& color() const { return color_; }
  void setColor(const Color& color) { color_ = color; }
  bool raycastTarget() const { return raycastTarget_; }
  void setRaycastTarget(bool value) { raycastTarget_ = value; }

 private:
  Color color_;
  bool raycastTarget_ = true;
};

// An image control: a sprite drawn with the graphic's colour.
class Image : public Graphic {
 public:
  const std::string& sprite() const { return sprite_; }
  void setSprite(std::string sprite) { sprite_ = std::move(sprite); }
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float amount) { fillAmount_ = amount < 0 ? 0 : amount > 1 ? 1 : amount; }

 private:
  std::string sprite_;
  float fillAmount_ = 1;
};

}  // namespace engine
