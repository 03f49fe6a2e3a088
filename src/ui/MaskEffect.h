#pragma once

#include "engine/ui/mask.h"

namespace Runtime {

// The stencil mask handing its rectangle to the particle effects inside it whenever its size
// changes.
class MaskEffect : public engine::Mask {
 public:
  void OnRectTransformDimensionsChange() override;
};

}  // namespace Runtime
