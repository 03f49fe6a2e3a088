#include "engine/template_asset.h"

#include "engine/template.h"

namespace engine {

Ref<GameObject> TemplateAsset::Instantiate(GameObject* parent) const {
  return engine::Instantiate(tree_, parent, name());
}

}  // namespace engine
