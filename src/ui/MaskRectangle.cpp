/*
 * Takes the mask's world rectangle once, then walks the object tree from the mask down and writes
 * the same four bounds into each particle material it reaches.
 */
#include "ui/MaskRectangle.h"

#include "engine/particle_system.h"
#include "engine/ui/rect_transform.h"

namespace Runtime {
namespace {

struct Bounds {
  float minX, minY, maxX, maxY;
};

void Apply(engine::GameObject& object, const Bounds& bounds) {
  // Stops the whole branch: nothing below an inactive object is visited, so its materials keep
  // their earlier bounds.
  if (!object.activeInHierarchy()) return;
  for (auto& system : object.GetComponents<engine::ParticleSystem>()) {
    auto renderer = system->renderer();
    auto material = renderer ? renderer->sharedMaterial() : nullptr;
    if (!material) continue;
    // The material is shared, so other renderers using it get these bounds too, and the last write
    // wins.
    material->SetFloat("_MinX", bounds.minX);
    material->SetFloat("_MinY", bounds.minY);
    material->SetFloat("_MaxX", bounds.maxX);
    material->SetFloat("_MaxY", bounds.maxY);
  }
  for (auto& child : object.children()) Apply(*child, bounds);
}

}  // namespace

void ApplyMaskRectangle(engine::GameObject& mask) {
  // The bottom-left and top-right world corners.
  engine::Rect world = engine::WorldRect(mask);
  Apply(mask, {world.xMin(), world.yMin(), world.xMax(), world.yMax()});
}

}  // namespace Runtime
