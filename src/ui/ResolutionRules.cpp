/*
 * Works out field of view, canvas match and background size from aspects passed in as arguments.
 * ScreenAspect alone reads the engine's state; the rest depend only on their parameters.
 */
#include "ui/ResolutionRules.h"

#include <cmath>

#include "engine/engine.h"
#include "ui/FloatText.h"

float ScreenAspect() {
  const engine::Screen& screen = engine::Engine::Get().screen();
  return static_cast<float>(screen.width()) / static_cast<float>(screen.height());
}

float AdaptedFieldOfView(float designAspect, float aspect, float fov, float farClipPlane) {
  constexpr float kDegreesToRadians = 0.017453292f;
  constexpr float kRadiansToDegrees = 57.29578f;
  const float t = std::tan(fov * 0.5f * kDegreesToRadians);
  // The view's height at the far plane: the one product taken in 64-bit.
  const float h = static_cast<float>(2.0 * static_cast<double>(farClipPlane) * static_cast<double>(t));
  // The design's width at the far plane, divided by the screen's aspect, is the height needed to
  // show it all; half of that over the distance is the tangent of the half angle. A 16:9 design
  // with fov 60 on a 4:3 screen gives about 75.2 degrees.
  const float a = std::atan(designAspect * h / aspect * 0.5f / farClipPlane);
  const float angle = 2.0f * a * kRadiansToDegrees;
  return angle > fov ? angle : fov;
}

float CanvasMatchFactor(bool worldSpace, float screenAspect, float designAspect) {
  return worldSpace || screenAspect >= designAspect ? 1.0f : 0.0f;
}

engine::Vector2 BackgroundCoverSize(engine::Vector2 size, float screenAspect, float designAspect) {
  const float backgroundAspect = size.x / size.y;
  if (designAspect > screenAspect) {
    const float scale = designAspect / screenAspect;
    size = {size.x * scale, size.y * scale};
  }
  // The even scaling above leaves the background's own aspect unchanged, so the value taken at the
  // start still holds. A 1280x720 background on a screen of aspect 2 becomes 1440 wide.
  if (screenAspect > backgroundAspect) size.x *= screenAspect / backgroundAspect;
  return size;
}

std::string BackgroundAspectLine(float screenAspect, float designAspect, float backgroundAspect) {
  return "screenAspectRatio " + FloatText(screenAspect) + " uiAspectRatio " + FloatText(designAspect) +
         " backgroundAspectRatio " + FloatText(backgroundAspect);
}
