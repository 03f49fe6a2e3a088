#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/asset.h"

namespace engine {

// A shader, known by its name ("UI/Default"): the software renderer has no programs, so a shader
// is its name, which materials and scripts pass around.
class Shader final : public Asset {
 public:
  // The process's shader of that name, made when first asked for and kept for the run.
  static Shader& Find(std::string_view name);

 private:
  explicit Shader(std::string name) : Asset(std::move(name)) {}
};

}  // namespace engine
