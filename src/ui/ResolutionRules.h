#pragma once

#include <string>

#include "engine/math.h"

// How the screens adapt to a screen's aspect (its width over its height, in pixels), computed in
// 32-bit floats step by step, as the scenes were tuned with.

// The engine's screen's aspect.
float ScreenAspect();

// The vertical field of view, in degrees, that keeps a design of `designAspect` fully in view
// across: `fov` itself on a screen as wide as the design or wider.
float AdaptedFieldOfView(float designAspect, float aspect, float fov, float farClipPlane);

// A canvas scaler's match factor: 1 (match the height) for a world-space canvas or a screen at
// least as wide as the design, else 0 (match the width).
float CanvasMatchFactor(bool worldSpace, float screenAspect, float designAspect);

// A background's size once it covers the screen: scaled up evenly on a screen narrower than the
// design, then widened on a screen wider than the background.
engine::Vector2 BackgroundCoverSize(engine::Vector2 size, float screenAspect, float designAspect);

// The line logged before a background adapts.
std::string BackgroundAspectLine(float screenAspect, float designAspect, float backgroundAspect);
