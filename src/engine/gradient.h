#pragma once

#include <vector>

#include "engine/math.h"

namespace engine {

struct GradientColorKey {
  Color color;  // its alpha is not used: the alpha keys give the alpha
  float time = 0;
  friend bool operator==(const GradientColorKey&, const GradientColorKey&) = default;
};

struct GradientAlphaKey {
  float alpha = 1;
  float time = 0;
  friend bool operator==(const GradientAlphaKey&, const GradientAlphaKey&) = default;
};

// A colour by position from 0 to 1: colour keys and alpha keys, each kind blended linearly between
// its neighbouring keys and held at its first and last key beyond them. Opaque white without keys.
class Gradient {
 public:
  const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
  const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }
  // Sorted by time, each time clamped to 0..1.
  void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
  // At `time` clamped to 0..1.
  Color Evaluate(float time) const;

 private:
  std::vector<GradientColorKey> colorKeys_;
  std::vector<GradientAlphaKey> alphaKeys_;
};

}  // namespace engine
