#pragma once

#include <optional>

#include "engine/camera.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of a drawn UI tree. On a root object in a screen-space mode it drives its rectangle to
// cover the screen: the size is the screen's divided by `scaleFactor` and the scale is the factor,
// so one canvas unit is `scaleFactor` pixels. An overlay canvas lies centred on the world's
// origin, one world unit a pixel; a camera canvas (with its `worldCamera`) stands `planeDistance`
// in front of the camera and is sized to fill its view; without a camera it is an overlay. A
// world-space canvas keeps the rectangle it is given and is seen through its camera (else the main
// camera).
class Canvas : public Component {
 public:
  RenderMode renderMode() const { return renderMode_; }
  // Throws std::invalid_argument for a value the enumeration does not name.
  void setRenderMode(RenderMode mode);
  Ref<Camera> worldCamera() const { return worldCamera_; }
  void setWorldCamera(Camera* camera);
  float scaleFactor() const { return scaleFactor_; }
  // Factors that are not positive are refused (kept as they were).
  void setScaleFactor(float factor);
  float planeDistance() const { return planeDistance_; }
  void setPlaneDistance(float distance);

  // No canvas above it.
  bool isRootCanvas() const;
  // The outermost canvas on or above this one.
  Canvas* rootCanvas() const;
  // The camera it is seen through: none for an overlay.
  Camera* viewCamera() const;

  // Where a world point of the canvas lies on the screen, and back (absent when a world-space
  // canvas's plane is not in front of its camera at that point).
  Vector2 WorldToScreenPoint(Vector2 world) const;
  std::optional<Vector2> ScreenToWorldPoint(Vector2 screen) const;

  void OnEnable() override { Apply(); }
  // The screen or the camera may have changed since the last frame.
  void LateUpdate() override { Apply(); }

 private:
  void Apply();

  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera_;
  float scaleFactor_ = 1;
  float planeDistance_ = 100;
};

// The canvas an object draws in: the nearest one on it or above it, or none.
Canvas* CanvasOf(GameObject& object);

// Where a screen point falls in the world of a root object's tree: through its canvas, or, for
// a root without one, as an overlay canvas sees it.
std::optional<Vector2> ScreenToWorldPointOfRoot(GameObject& root, Vector2 screen);

// Marks every graphic of the tree for a rebuild, after its rectangles moved.
void SetTreeVerticesDirty(GameObject& root);

}  // namespace engine
