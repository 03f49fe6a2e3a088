#pragma once

#include "engine/math.h"
#include "engine/object.h"

namespace engine {

// Sets the scale factor of the canvas on its object, once it is enabled and on every frame: a
// fixed factor, or one that follows the screen's size against a reference resolution.
class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

  ScaleMode uiScaleMode() const { return uiScaleMode_; }
  // The setters throw std::invalid_argument for a value the enumeration does not name.
  void setUiScaleMode(ScaleMode mode);
  // The factor of a constant pixel size.
  float scaleFactor() const { return scaleFactor_; }
  void setScaleFactor(float factor);
  Vector2 referenceResolution() const { return referenceResolution_; }
  void setReferenceResolution(Vector2 resolution);
  ScreenMatchMode screenMatchMode() const { return screenMatchMode_; }
  void setScreenMatchMode(ScreenMatchMode mode);
  // 0 follows the width, 1 the height, between them a blend in log space; clamped to 0..1.
  float matchWidthOrHeight() const { return matchWidthOrHeight_; }
  void setMatchWidthOrHeight(float match);
  float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
  void setReferencePixelsPerUnit(float pixels) { referencePixelsPerUnit_ = pixels; }

  // The factor for a screen of `screen` pixels: with the screen's size, the reference gives
  // 2^lerp(log2(width ratio), log2(height ratio), match) when matching, the smaller ratio when
  // expanding and the larger when shrinking. A reference that is not positive gives 1.
  float ScaleFactorFor(Vector2 screen) const;
  // Sets the canvas's factor now (a world-space canvas keeps its own).
  void Handle();

  void OnEnable() override { Handle(); }
  void Update() override { Handle(); }
  void OnDisable() override;

 private:
  ScaleMode uiScaleMode_ = ScaleMode::ConstantPixelSize;
  float scaleFactor_ = 1;
  Vector2 referenceResolution_{800, 600};
  ScreenMatchMode screenMatchMode_ = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight_ = 0;
  float referencePixelsPerUnit_ = 100;
};

// Makes `root` an overlay canvas laid out for `design`: it scales with the screen's size and
// keeps the design's full height.
void AddDesignCanvas(GameObject& root, Vector2 design);

}  // namespace engine
