#include "ui/CameraResolution.h"

#include "ui/ResolutionRules.h"

float CameraResolution::CameraView(float aspect, float fov, float farClipPlane) const {
  return AdaptedFieldOfView(designAspect, aspect, fov, farClipPlane);
}
