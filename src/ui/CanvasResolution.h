#pragma once

#include "engine/object.h"
#include "ui/ResolutionConfig.h"

// Makes every canvas with a scaler scale with the screen against the design when it starts:
// matching the design's height on screens at least as wide as the design (and always in world
// space), its width on narrower ones.
class CanvasResolution : public engine::Component {
 public:
  float defaultAspectRatio = ResolutionConfig::DefaultAspectRatio;

  void Start() override;
};
