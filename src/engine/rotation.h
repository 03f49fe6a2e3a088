#pragma once

#include "engine/math.h"

namespace engine {

inline constexpr float kRadiansPerDegree = 3.14159265358979f / 180;

// Vector arithmetic the view code needs.
inline Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vector3 operator*(Vector3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }
inline float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vector3 Normalized(Vector3 v);

// `v` turned by Euler angles in degrees as transforms give them: about z first, then x, then y.
// With y up and z forward, a positive x angle tilts the forward direction down and a positive y
// angle turns it to the right.
Vector3 RotateByEuler(Vector3 eulerDegrees, Vector3 v);

}  // namespace engine
