#pragma once

#include "engine/ui/mask.h"

namespace Runtime {

// The rectangular mask handing its rectangle to the particle effects inside it whenever its size
// changes, and once more a second later, when what a resize set off has settled.
class Mask2DEffect : public engine::RectMask2D {
 public:
  void OnRectTransformDimensionsChange() override;

 private:
  engine::Routine UpdateAgainLater();
};

}  // namespace Runtime
