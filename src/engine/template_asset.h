#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/asset.h"
#include "engine/object.h"
#include "engine/ref.h"

namespace engine {

// A scene-object template (a ".json" entry): the tree that Instantiate builds, parsed when the
// asset loads.
class TemplateAsset final : public Asset {
 public:
  TemplateAsset(std::string name, nlohmann::json tree) : Asset(std::move(name)), tree_(std::move(tree)) {}

  const nlohmann::json& tree() const { return tree_; }
  // Builds the tree under `parent` (a root of the active scene when null); throws TemplateError,
  // leaving nothing behind. The new objects belong to the scene, not to the asset's bundle.
  Ref<GameObject> Instantiate(GameObject* parent = nullptr) const;

 private:
  nlohmann::json tree_;
};

}  // namespace engine
