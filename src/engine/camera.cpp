#include "engine/camera.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/rotation.h"

namespace engine {
namespace {

Vector3 Turned(const Camera& camera, Vector3 axis) {
  return RotateByEuler(camera.transform().localEulerAngles, axis);
}

}  // namespace

float Camera::aspect() const {
  if (aspect_) return *aspect_;
  const Screen& screen = Engine::Get().screen();
  return static_cast<float>(screen.width()) / static_cast<float>(screen.height());
}

Vector3 Camera::position() const { return transform().localPosition; }
Vector3 Camera::forward() const { return Turned(*this, {0, 0, 1}); }
Vector3 Camera::up() const { return Turned(*this, {0, 1, 0}); }
Vector3 Camera::right() const { return Turned(*this, {1, 0, 0}); }

float Camera::UnitsPerPixel(float distance) const {
  float halfHeight =
      orthographic_ ? orthographicSize_ : distance * std::tan(fieldOfView_ * 0.5f * kRadiansPerDegree);
  return halfHeight / (static_cast<float>(Engine::Get().screen().height()) / 2);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector3 offset = world - position();
  float depth = Dot(offset, forward());
  float perPixel = UnitsPerPixel(depth);
  Vector2 center = Engine::Get().screen().center();
  if (perPixel == 0) return {center.x, center.y, depth};
  return {center.x + Dot(offset, right()) / perPixel, center.y + Dot(offset, up()) / perPixel, depth};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
  Vector2 center = Engine::Get().screen().center();
  float dx = screen.x - center.x, dy = screen.y - center.y;
  if (orthographic_) {
    float perPixel = UnitsPerPixel(0);
    return {position() + right() * (dx * perPixel) + up() * (dy * perPixel) + forward() * nearClipPlane_,
            forward()};
  }
  float perPixel = UnitsPerPixel(1);
  return {position(), Normalized(forward() + right() * (dx * perPixel) + up() * (dy * perPixel))};
}

Camera* Camera::main() {
  Camera* named = nullptr;
  for (const Ref<Camera>& camera : Engine::Get().world().FindObjectsOfType<Camera>()) {
    if (camera->gameObject()->CompareTag("MainCamera")) return camera.get();
    if (!named && camera->gameObject()->name() == "Main Camera") named = camera.get();
  }
  return named;
}

std::vector<Ref<Camera>> Camera::allCameras() { return Engine::Get().world().FindObjectsOfType<Camera>(); }

}  // namespace engine
