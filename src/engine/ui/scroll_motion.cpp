#include "engine/ui/scroll_motion.h"

#include <algorithm>
#include <cmath>

namespace engine {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // Past the target: stop on it.
  if ((target - current > 0) == (output > target)) {
    output = target;
    velocity = dt > 0 ? (output - target) / dt : 0;
  }
  return output;
}

float RubberDelta(float overStretch, float viewSize) {
  if (viewSize <= 0) return 0;
  float stretched = (1 - 1 / (std::abs(overStretch) * 0.55f / viewSize + 1)) * viewSize;
  return overStretch < 0 ? -stretched : stretched;
}

float DraggedPosition(float position, float offset, MovementType type, float viewSize) {
  if (type == MovementType::Unrestricted || offset == 0) return position;
  position += offset;
  if (type == MovementType::Elastic) position -= RubberDelta(offset, viewSize);
  return position;
}

float ReleasedStep(const AxisMotion& motion, float position, float offset, float& velocity, float dt) {
  if (motion.movementType == MovementType::Elastic && offset != 0) {
    float next = SmoothDamp(position, position + offset, velocity, motion.elasticity, dt);
    if (std::abs(velocity) < motion.stopSpeed) velocity = 0;
    return next;
  }
  if (!motion.inertia) {
    velocity = 0;
    return position;
  }
  velocity *= std::pow(motion.decelerationRate, dt);
  if (std::abs(velocity) < motion.stopSpeed) velocity = 0;
  return position + velocity * dt;
}

float TrackedVelocity(float velocity, float movedSpeed, float dt) {
  return velocity + (movedSpeed - velocity) * std::min(1.0f, dt * 10);
}

}  // namespace engine
