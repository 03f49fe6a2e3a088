#include "engine/ui/canvas.h"

#include <stdexcept>
#include <string>

#include "engine/engine.h"
#include "engine/graphic.h"
#include "engine/rotation.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {
namespace {

// The root transform a screen-space canvas wants.
struct Placement {
  Vector2 anchoredPosition;
  float depth = 0;
  float scale = 1;
  Vector2 size;
};

bool Places(const Transform& transform, const Placement& placement) {
  return transform.anchoredPosition == placement.anchoredPosition &&
         transform.localPosition.z == placement.depth &&
         transform.localScale == Vector3{placement.scale, placement.scale, 1} &&
         transform.sizeDelta == placement.size && transform.pivot == Vector2{0.5f, 0.5f};
}

std::optional<Vector2> FlatPoint(GameObject& rect, Vector2 screen, const Camera* camera) {
  auto world = RectTransformUtility::ScreenPointToWorldPointInRectangle(rect, screen, camera);
  if (!world) return std::nullopt;
  return Vector2{world->x, world->y};
}

}  // namespace

void Canvas::setRenderMode(RenderMode mode) {
  if (mode != RenderMode::ScreenSpaceOverlay && mode != RenderMode::ScreenSpaceCamera &&
      mode != RenderMode::WorldSpace)
    throw std::invalid_argument("no render mode " + std::to_string(static_cast<int>(mode)));
  renderMode_ = mode;
  Apply();
}

void Canvas::setWorldCamera(Camera* camera) {
  worldCamera_ = camera;
  Apply();
}

void Canvas::setScaleFactor(float factor) {
  if (!(factor > 0)) return;
  scaleFactor_ = factor;
  Apply();
}

void Canvas::setPlaneDistance(float distance) {
  planeDistance_ = distance;
  Apply();
}

bool Canvas::isRootCanvas() const {
  for (GameObject* above = gameObject() ? gameObject()->parent().get() : nullptr; above;
       above = above->parent().get())
    if (above->GetComponent<Canvas>()) return false;
  return true;
}

Canvas* Canvas::rootCanvas() const {
  auto* root = const_cast<Canvas*>(this);
  for (GameObject* above = gameObject()->parent().get(); above; above = above->parent().get())
    if (Canvas* canvas = above->GetComponent<Canvas>().get()) root = canvas;
  return root;
}

Camera* Canvas::viewCamera() const {
  switch (renderMode_) {
    case RenderMode::ScreenSpaceOverlay:
      return nullptr;
    case RenderMode::ScreenSpaceCamera:
      return worldCamera_.get();
    case RenderMode::WorldSpace:
      return worldCamera_ ? worldCamera_.get() : Camera::main();
  }
  return nullptr;
}

Vector2 Canvas::WorldToScreenPoint(Vector2 world) const {
  if (!isRootCanvas()) return rootCanvas()->WorldToScreenPoint(world);
  if (renderMode_ == RenderMode::WorldSpace)
    return RectTransformUtility::WorldToScreenPoint(viewCamera(),
                                                    {world.x, world.y, transform().localPosition.z});
  Vector2 center = Engine::Get().screen().center();
  WorldFrame frame = WorldFrameOf(*gameObject());
  float perUnit = scaleFactor_ / frame.scale.x;
  return {center.x + (world.x - frame.origin.x) * perUnit, center.y + (world.y - frame.origin.y) * perUnit};
}

std::optional<Vector2> Canvas::ScreenToWorldPoint(Vector2 screen) const {
  if (!isRootCanvas()) return rootCanvas()->ScreenToWorldPoint(screen);
  if (renderMode_ == RenderMode::WorldSpace) return FlatPoint(*gameObject(), screen, viewCamera());
  Vector2 center = Engine::Get().screen().center();
  WorldFrame frame = WorldFrameOf(*gameObject());
  if (frame.scale.x == 0) return std::nullopt;
  float perPixel = frame.scale.x / scaleFactor_;
  return Vector2{frame.origin.x + (screen.x - center.x) * perPixel,
                 frame.origin.y + (screen.y - center.y) * perPixel};
}

void Canvas::Apply() {
  if (!IsAlive(this) || renderMode_ == RenderMode::WorldSpace || !isRootCanvas()) return;
  GameObject& root = *gameObject();
  if (root.parent()) return;  // a nested canvas lies where its parent puts it
  const Screen& screen = Engine::Get().screen();
  Placement placement{{}, 0, scaleFactor_, {screen.width() / scaleFactor_, screen.height() / scaleFactor_}};
  if (Camera* camera = viewCamera(); camera && IsAlive(camera)) {
    Vector3 at = camera->position() + camera->forward() * planeDistance_;
    placement.anchoredPosition = {at.x, at.y};
    placement.depth = at.z;
    placement.scale = scaleFactor_ * camera->UnitsPerPixel(planeDistance_);
  }
  Transform& transform = root.transform();
  if (Places(transform, placement)) return;
  transform.anchoredPosition = placement.anchoredPosition;
  transform.localPosition.z = placement.depth;
  transform.localScale = {placement.scale, placement.scale, 1};
  transform.sizeDelta = placement.size;
  transform.pivot = {0.5f, 0.5f};
  SetTreeVerticesDirty(root);
}

Canvas* CanvasOf(GameObject& object) {
  for (GameObject* at = &object; at; at = at->parent().get())
    if (Canvas* canvas = at->GetComponent<Canvas>().get(); canvas && canvas->isActiveAndEnabled())
      return canvas;
  return nullptr;
}

std::optional<Vector2> ScreenToWorldPointOfRoot(GameObject& root, Vector2 screen) {
  if (Canvas* canvas = root.GetComponent<Canvas>().get(); canvas && canvas->isActiveAndEnabled())
    return canvas->ScreenToWorldPoint(screen);
  return FlatPoint(root, screen, nullptr);
}

void SetTreeVerticesDirty(GameObject& root) {
  for (Graphic* graphic : root.GetComponents<Graphic>()) graphic->SetVerticesDirty();
  for (auto& child : root.children()) SetTreeVerticesDirty(*child);
}

}  // namespace engine
