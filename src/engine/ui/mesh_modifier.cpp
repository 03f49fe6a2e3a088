#include "engine/ui/mesh_modifier.h"

namespace engine {

Ref<Graphic> BaseMeshEffect::graphic() const {
  Ref<GameObject> object = gameObject();
  return object ? object->GetComponent<Graphic>() : nullptr;
}

void BaseMeshEffect::SetGraphicDirty() const {
  if (auto target = graphic()) target->SetVerticesDirty();
}

}  // namespace engine
