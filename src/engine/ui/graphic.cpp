#include "engine/graphic.h"

#include "engine/engine.h"
#include "engine/guard.h"
#include "engine/ui/mesh_modifier.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Graphic::setColor(const Color& color) {
  if (color == color_) return;
  color_ = color;
  SetVerticesDirty();
}

void Graphic::setMaterial(Material* material) {
  material_ = material && material != &Material::Default() ? SharedFrom(*material) : nullptr;
}

void Graphic::SetVerticesDirty() {
  if (!IsAlive(this)) return;
  Engine::Get().canvasUpdates().RegisterForGraphicRebuild(*this);
  onVerticesDirty_.Raise();
}

void Graphic::Rebuild(CanvasUpdate phase) {
  if (phase != CanvasUpdate::Graphic) return;
  Rect rect = WorldRect(*gameObject());
  vertices_ = {{{rect.xMin(), rect.yMin()}, color_},
               {{rect.xMax(), rect.yMin()}, color_},
               {{rect.xMax(), rect.yMax()}, color_},
               {{rect.xMin(), rect.yMax()}, color_}};
  ApplyMeshModifiers();
}

void Graphic::ApplyMeshModifiers() {
  // A copy: a modifier may add or remove components.
  std::vector<std::shared_ptr<Component>> components = gameObject()->components();
  for (auto& component : components)
    if (auto* modifier = dynamic_cast<IMeshModifier*>(component.get()); modifier && IsAlive(component.get()))
      Guarded("mesh modifier", [&] { modifier->ModifyMesh(vertices_); });
}

}  // namespace engine
