#include "engine/lifecycle.h"

#include "engine/engine.h"
#include "engine/guard.h"

namespace engine {

void Lifecycle::Enable(Component& component) {
  if (component.onEnableCalled_) return;
  component.onEnableCalled_ = true;
  Call(component, &Component::OnEnable, "OnEnable");
}

void Lifecycle::Disable(Component& component) {
  if (!component.onEnableCalled_) return;
  component.onEnableCalled_ = false;
  Call(component, &Component::OnDisable, "OnDisable");
}

void Lifecycle::StartIfNeeded(Component& component) {
  if (!component.started_) {
    component.started_ = true;
    Call(component, &Component::Start, "Start");
  }
}

void Lifecycle::DestroyComponent(Component& component) {
  if (component.destroyed()) return;
  auto keep = component.shared_from_this();
  Disable(component);
  component.StopAllCoroutines();
  if (component.awoken_) Call(component, &Component::OnDestroy, "OnDestroy");
  component.MarkDestroyed();
  if (auto* owner = component.gameObject_) {
    std::erase_if(owner->components_, [&](const auto& c) { return c.get() == &component; });
  }
  component.gameObject_ = nullptr;
  Touch();
  if (phaseDepth_ > 0) destroyedInPhase_.push_back(std::move(keep));
}

void Lifecycle::EndPhase() {
  if (--phaseDepth_ > 0) return;
  // Taken first: a destructor may destroy more.
  auto destroyed = std::move(destroyedInPhase_);
  destroyedInPhase_.clear();
}

void Lifecycle::DestroyTree(GameObject& object) {
  if (object.destroyed()) return;
  auto keep = object.shared_from_this();
  auto children = object.children_;
  for (auto& child : children) DestroyTree(*child);
  auto components = object.components_;
  for (auto& component : components) DestroyComponent(*component);
  object.MarkDestroyed();
  object.Detach();
  Touch();
}

void Lifecycle::MoveRoot(GameObject& root, Scene& scene) {
  if (root.scene_ == &scene) return;
  auto keep = SharedFrom(root);
  root.Detach();
  root.scene_ = &scene;
  scene.roots_.push_back(keep);
  Touch();
}

void Lifecycle::CollectLive(const GameObject& object, std::vector<Component*>& out) {
  if (object.destroyed() || !object.active_) return;
  for (auto& component : object.components_)
    if (!component->destroyed() && component->enabled_) out.push_back(component.get());
  for (auto& child : object.children_) CollectLive(*child, out);
}

}  // namespace engine
