/*
 * Adapts the main camera's field of view once and copies the result to the others, whatever their
 * own was.
 */
#include "ui/CameraResolution.h"

#include "engine/camera.h"
#include "ui/ResolutionRules.h"

void CameraResolution::Start() {
  engine::Camera* main = engine::Camera::main();
  // Without a main camera, no camera is changed.
  if (!main) return;
  const float fov = CameraView(main->aspect(), main->fieldOfView(), main->farClipPlane());
  main->setFieldOfView(fov);
  for (const auto& camera : engine::Camera::allCameras()) camera->setFieldOfView(fov);
}

float CameraResolution::CameraView(float aspect, float fov, float farClipPlane) const {
  return AdaptedFieldOfView(designAspect, aspect, fov, farClipPlane);
}
