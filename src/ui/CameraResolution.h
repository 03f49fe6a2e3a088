#pragma once

#include "engine/object.h"
#include "ui/ResolutionConfig.h"

// Widens the cameras' vertical field of view on screens narrower than the design, so that the
// design's width stays in view: when it starts, every camera takes the main camera's adapted one.
class CameraResolution : public engine::Component {
 public:
  float designAspect = ResolutionConfig::DefaultAspectRatio;

  void Start() override;

  // The adapted field of view, in degrees, for a camera of `aspect`, `fov` and far plane.
  float CameraView(float aspect, float fov, float farClipPlane) const;
};
