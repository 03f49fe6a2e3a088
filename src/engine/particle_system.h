#pragma once

#include <memory>

#include "engine/material.h"
#include "engine/object.h"

namespace engine {

// What draws an object's particles or mesh: a material it shares with whatever else uses it, so a
// property set on it shows on every user. None until one is set.
class Renderer : public Component {
 public:
  Ref<Material> sharedMaterial() const { return sharedMaterial_.get(); }
  void setSharedMaterial(Material* material) { sharedMaterial_ = material ? SharedFrom(*material) : nullptr; }

 private:
  std::shared_ptr<Material> sharedMaterial_;
};

class ParticleSystemRenderer : public Renderer {};

// A particle effect. The engine simulates no particles: what counts is that it is there, with the
// renderer of its object, whose material a particle shader reads (a mask hands it its rectangle).
class ParticleSystem : public Component {
 public:
  Ref<Renderer> renderer() const { return gameObject() ? gameObject()->GetComponent<Renderer>() : nullptr; }
};

}  // namespace engine
