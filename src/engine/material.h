#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/engine_object.h"

namespace engine {

// How a graphic is drawn: a shader, by name. Shared by the graphics that use it (each holds it);
// a graphic without one of its own is drawn with the default UI material.
class Material final : public Object {
 public:
  // Owned by shared_ptr from the start, so graphics and Refs can hold it.
  static std::shared_ptr<Material> Create(std::string shaderName, std::string name = {});
  // The process's one default UI material ("Default UI Material", shader "UI/Default").
  static Material& Default();

  const std::string& name() const override { return name_; }
  void setName(std::string name) override { name_ = std::move(name); }
  const std::string& shaderName() const { return shaderName_; }

 private:
  Material(std::string shaderName, std::string name)
      : name_(std::move(name)), shaderName_(std::move(shaderName)) {}

  std::string name_;
  std::string shaderName_;
};

}  // namespace engine
