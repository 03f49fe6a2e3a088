#pragma once

#include <optional>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"

namespace engine {

// A half-line from `origin` along `direction` (unit length).
struct Ray {
  Vector3 origin;
  Vector3 direction;
};

// A view of the world onto the screen. It looks along its transform's forward direction (z turned
// by its rotation) from its local position; cameras are expected at the root of their scene.
// Perspective by default, with a vertical field of view; orthographic cameras (a canvas's camera)
// show `orthographicSize` world units above and below the screen's centre.
class Camera : public Component {
 public:
  float fieldOfView() const { return fieldOfView_; }
  void setFieldOfView(float degrees) { fieldOfView_ = degrees; }
  float nearClipPlane() const { return nearClipPlane_; }
  void setNearClipPlane(float distance) { nearClipPlane_ = distance; }
  float farClipPlane() const { return farClipPlane_; }
  void setFarClipPlane(float distance) { farClipPlane_ = distance; }
  bool orthographic() const { return orthographic_; }
  void setOrthographic(bool value) { orthographic_ = value; }
  float orthographicSize() const { return orthographicSize_; }
  void setOrthographicSize(float size) { orthographicSize_ = size; }
  // Width over height: the screen's, unless set.
  float aspect() const;
  void setAspect(float aspect) { aspect_ = aspect; }
  void ResetAspect() { aspect_.reset(); }

  Vector3 position() const;
  Vector3 forward() const;
  Vector3 up() const;
  Vector3 right() const;

  // The screen point (pixels from the lower left) of a world point; z is its distance in front
  // of the camera along the forward direction.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // The ray from the camera through a screen point (z is ignored).
  Ray ScreenPointToRay(Vector3 screen) const;

  // The first enabled camera on an active object tagged "MainCamera" (else named "Main Camera");
  // absent when there is none.
  static Camera* main();
  // Every enabled camera on an active object.
  static std::vector<Ref<Camera>> allCameras();

  // World units per screen pixel at `distance` in front of the camera.
  float UnitsPerPixel(float distance) const;

 private:
  float fieldOfView_ = 60;
  float nearClipPlane_ = 0.3f;
  float farClipPlane_ = 1000;
  bool orthographic_ = false;
  float orthographicSize_ = 5;
  std::optional<float> aspect_;
};

}  // namespace engine
