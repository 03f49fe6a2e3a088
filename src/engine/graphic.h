#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/material.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui/canvas_update.h"

namespace engine {

// One corner of a graphic's drawn geometry, in world space.
struct UIVertex {
  Vector2 position;
  Color color;
  friend bool operator==(const UIVertex&, const UIVertex&) = default;
};

// A drawable UI element with a colour. Its vertex list is rebuilt in the frame's rebuild step
// after a change marks it dirty.
class Graphic : public Component, public ICanvasElement {
 public:
  const Color& color() const { return color_; }
  void setColor(const Color& color);
  bool raycastTarget() const { return raycastTarget_; }
  void setRaycastTarget(bool value) { raycastTarget_ = value; }
  // The material it is drawn with: its own, else the default UI material.
  Material& material() const { return IsAlive(material_.get()) ? *material_ : Material::Default(); }
  // Shares the material; null gives the graphic back the default one.
  void setMaterial(Material* material);

  // For a change the graphic cannot see (its rectangle moved or resized).
  void SetVerticesDirty();
  // Raised by each SetVerticesDirty of a live graphic, once it is queued for its rebuild.
  Event<>& onVerticesDirty() { return onVerticesDirty_; }
  // As of the last rebuild: the quad of its world rectangle, lower left first, anticlockwise, as
  // the object's mesh modifiers (ui/mesh_modifier.h) left it.
  const std::vector<UIVertex>& vertices() const { return vertices_; }

  void OnEnable() override { SetVerticesDirty(); }
  void Rebuild(CanvasUpdate phase) override;

 private:
  void ApplyMeshModifiers();

  Color color_;
  bool raycastTarget_ = true;
  std::shared_ptr<Material> material_;
  std::vector<UIVertex> vertices_;
  Event<> onVerticesDirty_{"vertices dirty handler"};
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
