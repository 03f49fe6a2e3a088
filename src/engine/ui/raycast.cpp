#include "engine/ui/raycast.h"

#include <optional>

#include "engine/graphic.h"
#include "engine/ui/canvas.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

bool TakesHits(const GameObject& object) {
  for (Graphic* graphic : object.GetComponents<Graphic>())
    if (graphic->raycastTarget() && graphic->isActiveAndEnabled()) return true;
  return false;
}

bool Clips(const GameObject& object) {
  for (auto& component : object.components()) {
    bool isMask = dynamic_cast<Mask*>(component.get()) || dynamic_cast<RectMask2D*>(component.get());
    if (isMask && IsAlive(component.get()) && component->enabled()) return true;
  }
  return false;
}

// Walks in draw order, so the last object found is the one on top.
class HitWalk {
 public:
  explicit HitWalk(Vector2 point) : point_(point) {}
  void setPoint(Vector2 point) { point_ = point; }

  void Visit(GameObject& object, const WorldFrame& parentFrame, std::optional<Rect> clip) {
    if (!object.activeSelf() || object.destroyed()) return;
    WorldFrame frame = parentFrame.Child(object.transform());
    Rect rect = frame.worldRect();
    if (Clips(object)) clip = clip ? clip->Intersect(rect) : rect;
    // A point the clip leaves out cannot hit anything below it either.
    if (clip && !clip->Contains(point_)) return;
    if (rect.Contains(point_) && TakesHits(object)) top_ = &object;
    for (auto& child : object.children()) Visit(*child, frame, clip);
  }

  GameObject* top() const { return top_; }

 private:
  Vector2 point_;
  GameObject* top_ = nullptr;
};

}  // namespace

GameObject* Raycast(const World& world, Vector2 point) {
  HitWalk walk(point);
  for (const Scene* scene : {&world.activeScene(), &world.keptObjects()})
    for (auto& root : scene->roots()) walk.Visit(*root, WorldFrame{}, std::nullopt);
  return walk.top();
}

GameObject* RaycastScreen(const World& world, Vector2 screenPoint) {
  HitWalk walk(screenPoint);
  for (const Scene* scene : {&world.activeScene(), &world.keptObjects()})
    for (auto& root : scene->roots()) {
      auto point = ScreenToWorldPointOfRoot(*root, screenPoint);
      if (!point) continue;
      walk.setPoint(*point);
      walk.Visit(*root, WorldFrame{}, std::nullopt);
    }
  return walk.top();
}

}  // namespace engine
