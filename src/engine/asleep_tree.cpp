#include "engine/asleep_tree.h"

namespace engine {

Ref<GameObject> BuildAsleep(const std::string& name, GameObject* parent, bool active,
                            const std::function<void(GameObject& root)>& fill) {
  auto root = GameObject::Create(name, parent);
  if (!root) return nullptr;
  root->SetActive(false);
  try {
    fill(*root);
  } catch (...) {
    DestroyImmediate(root);
    throw;
  }
  root->SetActive(active);
  return root;
}

}  // namespace engine
