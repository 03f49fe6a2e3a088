#include "engine/ui/rect_transform_utility.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/rotation.h"
#include "engine/ui/rect_transform.h"

namespace engine {

std::optional<Vector3> RectTransformUtility::ScreenPointToWorldPointInRectangle(GameObject& rect,
                                                                                Vector2 screenPoint,
                                                                                const Camera* camera) {
  float depth = PlaneDepthOf(rect);
  if (!camera) {
    Vector2 center = Engine::Get().screen().center();
    return Vector3{screenPoint.x - center.x, screenPoint.y - center.y, depth};
  }
  Ray ray = camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0});
  if (std::abs(ray.direction.z) < 1e-6f) return std::nullopt;
  float along = (depth - ray.origin.z) / ray.direction.z;
  if (along < 0) return std::nullopt;
  return ray.origin + ray.direction * along;
}

std::optional<Vector2> RectTransformUtility::ScreenPointToLocalPointInRectangle(GameObject& rect,
                                                                                Vector2 screenPoint,
                                                                                const Camera* camera) {
  auto world = ScreenPointToWorldPointInRectangle(rect, screenPoint, camera);
  if (!world) return std::nullopt;
  WorldFrame frame = WorldFrameOf(rect);
  if (frame.scale.x == 0 || frame.scale.y == 0) return std::nullopt;
  return Vector2{(world->x - frame.origin.x) / frame.scale.x, (world->y - frame.origin.y) / frame.scale.y};
}

bool RectTransformUtility::RectangleContainsScreenPoint(GameObject& rect, Vector2 screenPoint,
                                                        const Camera* camera) {
  auto world = ScreenPointToWorldPointInRectangle(rect, screenPoint, camera);
  return world && WorldRect(rect).Contains({world->x, world->y});
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 worldPoint) {
  if (camera) {
    Vector3 screen = camera->WorldToScreenPoint(worldPoint);
    return {screen.x, screen.y};
  }
  Vector2 center = Engine::Get().screen().center();
  return {worldPoint.x + center.x, worldPoint.y + center.y};
}

}  // namespace engine
