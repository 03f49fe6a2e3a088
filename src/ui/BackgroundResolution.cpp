/*
 * Measures the object's rectangle once, asks the shared resolution rules for a covering size, and
 * grows the rectangle to it.
 */
#include "ui/BackgroundResolution.h"

#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "ui/ResolutionConfig.h"
#include "ui/ResolutionRules.h"

void BackgroundResolution::Awake() {
  const engine::Rect rect = engine::WorldFrameOf(*gameObject()).rect;
  const float screenAspect = ScreenAspect();
  const float designAspect = ResolutionConfig::DefaultAspectRatio;
  engine::Log::Info(BackgroundAspectLine(screenAspect, designAspect, rect.width / rect.height));
  const engine::Vector2 cover = BackgroundCoverSize({rect.width, rect.height}, screenAspect, designAspect);
  // The rectangle's size, whatever its anchors: its size delta takes the difference.
  engine::Transform& transform = gameObject()->transform();
  // Adding the difference keeps the part of the size that the anchors give: a width of 1000 and a
  // cover of 1200 add 200 to the delta.
  transform.sizeDelta.x += cover.x - rect.width;
  transform.sizeDelta.y += cover.y - rect.height;
  engine::SetTreeVerticesDirty(*gameObject());
}
