#include "engine/material.h"

namespace engine {

std::shared_ptr<Material> Material::Create(std::string shaderName, std::string name) {
  return std::shared_ptr<Material>(new Material(std::move(shaderName), std::move(name)));
}

Material& Material::Default() {
  // Never destroyed: graphics fall back to it for the whole run.
  static const std::shared_ptr<Material> material = Create("UI/Default", "Default UI Material");
  return *material;
}

}  // namespace engine
