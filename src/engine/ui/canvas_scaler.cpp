#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/engine.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

template <class E>
E Checked(E value, E last, const char* what) {
  if (static_cast<int>(value) < 0 || static_cast<int>(value) > static_cast<int>(last))
    throw std::invalid_argument(std::string("no ") + what + " " + std::to_string(static_cast<int>(value)));
  return value;
}

}  // namespace

void CanvasScaler::setUiScaleMode(ScaleMode mode) {
  uiScaleMode_ = Checked(mode, ScaleMode::ScaleWithScreenSize, "scale mode");
  Handle();
}

void CanvasScaler::setScaleFactor(float factor) {
  scaleFactor_ = factor;
  Handle();
}

void CanvasScaler::setReferenceResolution(Vector2 resolution) {
  referenceResolution_ = resolution;
  Handle();
}

void CanvasScaler::setScreenMatchMode(ScreenMatchMode mode) {
  screenMatchMode_ = Checked(mode, ScreenMatchMode::Shrink, "screen match mode");
  Handle();
}

void CanvasScaler::setMatchWidthOrHeight(float match) {
  matchWidthOrHeight_ = std::clamp(match, 0.0f, 1.0f);
  Handle();
}

float CanvasScaler::ScaleFactorFor(Vector2 screen) const {
  if (uiScaleMode_ == ScaleMode::ConstantPixelSize) return scaleFactor_;
  if (!(referenceResolution_.x > 0) || !(referenceResolution_.y > 0)) return 1;
  float widthRatio = screen.x / referenceResolution_.x, heightRatio = screen.y / referenceResolution_.y;
  switch (screenMatchMode_) {
    case ScreenMatchMode::MatchWidthOrHeight: {
      float logWidth = std::log2(widthRatio), logHeight = std::log2(heightRatio);
      return std::exp2(logWidth + (logHeight - logWidth) * matchWidthOrHeight_);
    }
    case ScreenMatchMode::Expand:
      return std::min(widthRatio, heightRatio);
    case ScreenMatchMode::Shrink:
      return std::max(widthRatio, heightRatio);
  }
  return 1;
}

void CanvasScaler::Handle() {
  if (!IsAlive(this) || !isActiveAndEnabled()) return;
  Canvas* canvas = gameObject()->GetComponent<Canvas>().get();
  if (!canvas || !canvas->isRootCanvas() || canvas->renderMode() == RenderMode::WorldSpace) return;
  canvas->setScaleFactor(ScaleFactorFor(Engine::Get().screen().size()));
}

void CanvasScaler::OnDisable() {
  if (Canvas* canvas = gameObject()->GetComponent<Canvas>().get()) canvas->setScaleFactor(1);
}

void AddDesignCanvas(GameObject& root, Vector2 design) {
  root.AddComponent<Canvas>();
  auto scaler = root.AddComponent<CanvasScaler>();
  scaler->setReferenceResolution(design);
  scaler->setMatchWidthOrHeight(1);
  scaler->setUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
}

}  // namespace engine
