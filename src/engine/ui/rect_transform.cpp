#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

float Lerp(float from, float to, float t) { return from + (to - from) * t; }

// One axis of a world rectangle; a negative scale mirrors it, which leaves the same interval.
void WorldSpan(float origin, float scale, float min, float size, float& outMin, float& outSize) {
  float a = origin + scale * min, b = origin + scale * (min + size);
  outMin = std::min(a, b);
  outSize = std::max(a, b) - outMin;
}

}  // namespace

WorldFrame WorldFrameOf(GameObject& object) {
  GameObject* parent = object.parent();
  return (parent ? WorldFrameOf(*parent) : WorldFrame{}).Child(object.transform());
}

ResolvedRect ResolveRect(const Transform& transform, const Rect& parentRect) {
  Vector2 anchorLow{Lerp(parentRect.xMin(), parentRect.xMax(), transform.anchorMin.x),
                    Lerp(parentRect.yMin(), parentRect.yMax(), transform.anchorMin.y)};
  Vector2 anchorHigh{Lerp(parentRect.xMin(), parentRect.xMax(), transform.anchorMax.x),
                     Lerp(parentRect.yMin(), parentRect.yMax(), transform.anchorMax.y)};
  Vector2 size{anchorHigh.x - anchorLow.x + transform.sizeDelta.x,
               anchorHigh.y - anchorLow.y + transform.sizeDelta.y};
  Vector2 pivot{Lerp(anchorLow.x, anchorHigh.x, transform.pivot.x) + transform.anchoredPosition.x,
                Lerp(anchorLow.y, anchorHigh.y, transform.pivot.y) + transform.anchoredPosition.y};
  return {{-transform.pivot.x * size.x, -transform.pivot.y * size.y, size.x, size.y}, pivot};
}

WorldFrame WorldFrame::Child(const Transform& child) const {
  ResolvedRect resolved = ResolveRect(child, rect);
  return {{origin.x + scale.x * resolved.pivotInParent.x, origin.y + scale.y * resolved.pivotInParent.y},
          {scale.x * child.localScale.x, scale.y * child.localScale.y},
          resolved.rect};
}

Rect WorldFrame::worldRect() const {
  Rect world;
  WorldSpan(origin.x, scale.x, rect.x, rect.width, world.x, world.width);
  WorldSpan(origin.y, scale.y, rect.y, rect.height, world.y, world.height);
  return world;
}

Rect WorldRect(GameObject& object) { return WorldFrameOf(object).worldRect(); }

float PlaneDepthOf(GameObject& object) {
  GameObject* root = &object;
  while (root->parent()) root = root->parent().get();
  return root->transform().localPosition.z;
}

}  // namespace engine
