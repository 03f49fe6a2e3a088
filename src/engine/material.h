#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/asset.h"

namespace engine {

// How a graphic is drawn: a shader, by name. Shared by the graphics that use it (each holds it);
// a graphic without one of its own, or whose material was destroyed, is drawn with the default
// UI material.
class Material final : public Asset {
 public:
  // Owned by shared_ptr from the start, so graphics and Refs can hold it.
  static std::shared_ptr<Material> Create(std::string shaderName, std::string name = {});
  // The process's one default UI material ("Default UI Material", shader "UI/Default").
  static Material& Default();

  const std::string& shaderName() const { return shaderName_; }

  // Named float properties for its shader ("_MinX"): set ones are read back, others are absent.
  void SetFloat(const std::string& name, float value) { floats_[name] = value; }
  std::optional<float> GetFloat(const std::string& name) const {
    auto found = floats_.find(name);
    return found == floats_.end() ? std::nullopt : std::optional<float>(found->second);
  }

 private:
  Material(std::string shaderName, std::string name)
      : Asset(std::move(name)), shaderName_(std::move(shaderName)) {}

  std::string shaderName_;
  std::map<std::string, float> floats_;
};

}  // namespace engine
