#pragma once

#include <string_view>
#include <vector>

#include "boot/MonoSingleton.h"
#include "engine/ref.h"
#include "engine/shader.h"

// The scene's list of shaders for the scripts, found by name.
class ShaderManager : public Runtime::Pattern::MonoSingleton<ShaderManager> {
 public:
  std::vector<engine::Ref<engine::Shader>> shaders;

  // The first live shader of the list with that name; null when none has it.
  engine::Shader* FindShader(std::string_view name) const;
};
