#include "engine/ui/canvas_update.h"

#include <algorithm>

#include "engine/guard.h"

namespace engine {
namespace {

int Depth(const Component& component) {
  int depth = 0;
  for (GameObject* object = component.gameObject(); object && object->parent(); object = object->parent())
    ++depth;
  return depth;
}

}  // namespace

void CanvasUpdateRegistry::Queue(Pending& pending, Component& element) {
  if (!pending.queued.insert(&element).second) return;
  pending.elements.push_back(element.weak_from_this());
}

void CanvasUpdateRegistry::Run(Pending& pending, CanvasUpdate phase) {
  // Taken whole first: a rebuild may mark elements for the next round.
  std::vector<std::shared_ptr<Component>> due;
  for (auto& weak : pending.elements)
    if (auto element = weak.lock(); element && element->isActiveAndEnabled()) due.push_back(element);
  pending.elements.clear();
  pending.queued.clear();
  if (phase == CanvasUpdate::Layout)
    std::stable_sort(due.begin(), due.end(), [](auto& a, auto& b) { return Depth(*a) < Depth(*b); });
  for (auto& element : due) {
    auto* target = dynamic_cast<ICanvasElement*>(element.get());
    if (target && element->isActiveAndEnabled()) Guarded("UI rebuild", [&] { target->Rebuild(phase); });
  }
}

void CanvasUpdateRegistry::PerformUpdate() {
  Run(layout_, CanvasUpdate::Layout);
  dimensions_.Check();
  Run(graphic_, CanvasUpdate::Graphic);
}

}  // namespace engine
