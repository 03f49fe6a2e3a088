#pragma once

#include <memory>
#include <vector>

#include "engine/gradient.h"
#include "engine/ui/mesh_modifier.h"

namespace Runtime {

// A colour gradient over a graphic's vertices along one axis, from its lowest to its highest
// vertex, blended with the vertex colours. Vertices that all lie at one coordinate take the
// gradient's colour at 0.
class GradientText : public engine::BaseMeshEffect {
 public:
  enum class Type { Horizontal = 0, Vertical = 1 };
  enum class Blend { Override = 0, Add = 1, Multiply = 2 };

  GradientText();

  Type GradientType() const { return _gradientType; }
  void setGradientType(Type type) { Change(_gradientType, type); }
  Blend BlendMode() const { return _blendMode; }
  void setBlendMode(Blend blend) { Change(_blendMode, blend); }
  float Offset() const { return _offset; }
  void setOffset(float offset) { Change(_offset, offset); }
  // Shared: a change made to it shows at the graphic's next rebuild (SetVerticesDirty).
  std::shared_ptr<engine::Gradient> EffectGradient() const { return _effectGradient; }
  void setEffectGradient(std::shared_ptr<engine::Gradient> gradient);

  void ModifyMesh(std::vector<engine::UIVertex>& vertices) override;

 private:
  template <class V>
  void Change(V& field, V value) {
    field = value;
    SetGraphicDirty();
  }

  Type _gradientType = Type::Horizontal;
  Blend _blendMode = Blend::Multiply;
  float _offset = 0;
  std::shared_ptr<engine::Gradient> _effectGradient;
};

}  // namespace Runtime
