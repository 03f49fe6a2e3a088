#pragma once

#include "engine/object.h"

namespace engine {

class Scene;

// The engine's calls into components and the steps of destruction. A hook that throws is logged
// to the error log; it never ends the frame or the process.
struct Lifecycle {
  static void Call(Component& component, void (Component::*hook)(), const char* name);
  static void Enable(Component& component);
  static void Disable(Component& component);
  static void StartIfNeeded(Component& component);
  static void DestroyComponent(Component& component);
  static void DestroyTree(GameObject& object);
  static void MoveRoot(GameObject& root, Scene& scene);
  static void CollectLive(const GameObject& object, std::vector<std::shared_ptr<Component>>& out);
  static bool IsPending(const GameObject& object) { return object.destroyPending(); }
  static void MarkPending(GameObject& object) { object.MarkDestroyPending(); }
  static void MarkPending(Component& component) { component.MarkDestroyPending(); }
  static bool IsStarted(const Component& component) { return component.started_; }
};

}  // namespace engine
