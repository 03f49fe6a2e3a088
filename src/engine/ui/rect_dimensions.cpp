#include "engine/ui/rect_dimensions.h"

#include <algorithm>

#include "engine/guard.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

Vector2 SizeOf(Component& component) {
  Rect rect = WorldFrameOf(*component.gameObject()).rect;
  return {rect.width, rect.height};
}

}  // namespace

void RectDimensionsWatch::Watch(Component& component) {
  Unwatch(component);
  entries_.push_back({component.weak_from_this(), SizeOf(component)});
}

void RectDimensionsWatch::Unwatch(const Component& component) {
  std::erase_if(entries_, [&](const Entry& entry) {
    auto held = entry.component.lock();
    return !held || held.get() == &component;
  });
}

void RectDimensionsWatch::Check() {
  std::erase_if(entries_, [](const Entry& entry) { return !IsAlive(entry.component.lock().get()); });
  // Handlers told after the walk: one may watch or unwatch others.
  std::vector<std::shared_ptr<Component>> changed;
  for (auto& entry : entries_) {
    auto component = entry.component.lock();
    Vector2 size = SizeOf(*component);
    if (size == entry.size) continue;
    entry.size = size;
    changed.push_back(std::move(component));
  }
  for (auto& component : changed) {
    auto* handler = dynamic_cast<IRectTransformDimensionsHandler*>(component.get());
    if (handler && IsAlive(component.get()))
      Guarded("rectangle size handler", [&] { handler->OnRectTransformDimensionsChange(); });
  }
}

}  // namespace engine
