#include "engine/rotation.h"

#include <cmath>

namespace engine {
Vector3 Normalized(Vector3 v) {
  float length = std::sqrt(Dot(v, v));
  return length > 0 ? v * (1 / length) : Vector3{};
}

Vector3 RotateByEuler(Vector3 eulerDegrees, Vector3 v) {
  float sz = std::sin(eulerDegrees.z * kRadiansPerDegree), cz = std::cos(eulerDegrees.z * kRadiansPerDegree);
  v = {v.x * cz - v.y * sz, v.x * sz + v.y * cz, v.z};
  float sx = std::sin(eulerDegrees.x * kRadiansPerDegree), cx = std::cos(eulerDegrees.x * kRadiansPerDegree);
  v = {v.x, v.y * cx - v.z * sx, v.y * sx + v.z * cx};
  float sy = std::sin(eulerDegrees.y * kRadiansPerDegree), cy = std::cos(eulerDegrees.y * kRadiansPerDegree);
  return {v.x * cy + v.z * sy, v.y, -v.x * sy + v.z * cy};
}

}  // namespace engine
