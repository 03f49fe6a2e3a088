#include "engine/shader.h"

#include <map>

namespace engine {

Shader& Shader::Find(std::string_view name) {
  // Never destroyed: scripts and components hold these for the whole run.
  static auto* const shaders = new std::map<std::string, std::shared_ptr<Shader>, std::less<>>();
  if (auto found = shaders->find(name); found != shaders->end()) return *found->second;
  std::shared_ptr<Shader> made(new Shader(std::string(name)));
  return *shaders->emplace(std::string(name), std::move(made)).first->second;
}

}  // namespace engine
