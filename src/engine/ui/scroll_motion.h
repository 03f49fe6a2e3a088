#pragma once

#include "engine/ui/movement_type.h"

namespace engine {

// The motion of scrolled content along one axis, shared by the scroll views: what a drag past
// the edge gives, and how content left alone glides and settles.
struct AxisMotion {
  MovementType movementType = MovementType::Elastic;
  // Seconds an elastic pull back into range takes, about.
  float elasticity = 0.1f;
  bool inertia = true;
  // The fraction of its speed a glide keeps after one second.
  float decelerationRate = 0.135f;
  // Below this speed a glide or a pull stops.
  float stopSpeed = 1;
};

// Moves `current` towards `target` like a critically damped spring reaching it in about
// `smoothTime` seconds; `velocity` is the spring's speed, carried from frame to frame. Never
// overshoots the target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);

// How far content dragged `overStretch` past its edge shows it: less the further it goes, never
// past `viewSize`.
float RubberDelta(float overStretch, float viewSize);

// Where a drag that would put the content `offset` out of range leaves it, from where the pointer
// puts it: at the edge when clamped, stretched like rubber when elastic, as it is when unrestricted.
// `offset` is what brings `position` back into range (0 when it is in range).
float DraggedPosition(float position, float offset, MovementType type, float viewSize);

// One frame of content no pointer holds, `offset` out of range: an elastic pull back, else the
// glide of its `velocity` (decelerating, or stopped without inertia). Updates `velocity`.
float ReleasedStep(const AxisMotion& motion, float position, float offset, float& velocity, float dt);

// The speed a dragged axis is given, following the speed it was moved at this frame.
float TrackedVelocity(float velocity, float movedSpeed, float dt);

}  // namespace engine
