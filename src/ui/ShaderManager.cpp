/*
 * Searches the list in order on each call, skipping empty entries.
 */
#include "ui/ShaderManager.h"

engine::Shader* ShaderManager::FindShader(std::string_view name) const {
  for (const auto& shader : shaders)
    if (shader && shader->name() == name) return shader.get();
  return nullptr;
}
