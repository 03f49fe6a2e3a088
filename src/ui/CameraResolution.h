#pragma once

#include "engine/object.h"
#include "ui/ResolutionConfig.h"

// Widens the cameras' vertical field of view on screens narrower than the design, so that the
// design's width stays in view.
class CameraResolution : public engine::Component {
 public:
  float designAspect = ResolutionConfig::DefaultAspectRatio;

  // The adapted field of view, in degrees, for a camera of `aspect`, `fov` and far plane.
  float CameraView(float aspect, float fov, float farClipPlane) const;
};
