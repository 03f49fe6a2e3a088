#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "engine/guard.h"
#include "engine/object.h"

namespace engine {

class Scene;

// The engine's calls into components and the steps of destruction. A hook that throws is logged
// to the error log; it never ends the frame or the process.
struct Lifecycle {
  // Inline: this runs for every live component twice a frame.
  static void Call(Component& component, void (Component::*hook)(), const char* name) {
    try {
      (component.*hook)();
    } catch (...) {
      LogFailure(name, std::current_exception());
    }
  }
  static void Enable(Component& component);
  static void Disable(Component& component);
  static void StartIfNeeded(Component& component);
  static void DestroyComponent(Component& component);
  static void DestroyTree(GameObject& object);
  static void MoveRoot(GameObject& root, Scene& scene);
  static void CollectLive(const GameObject& object, std::vector<Component*>& out);
  static bool IsPending(const GameObject& object) { return object.destroyPending(); }
  static void MarkPending(GameObject& object) { object.MarkDestroyPending(); }
  static void MarkPending(Component& component) { component.MarkDestroyPending(); }
  static bool IsStarted(const Component& component) { return component.started_; }

  // Counts the changes of which components are live and of their order (enabling, activation,
  // attaching, moving, destruction): a phase that has seen none since it listed the live
  // components may skip checking each of them again.
  static std::uint64_t LiveVersion() { return liveVersion_; }
  static void Touch() { ++liveVersion_; }
  // A phase lists the live components as plain pointers; what is destroyed while one runs is kept
  // until the outermost one ends, so none of them is freed under it.
  static void BeginPhase() { ++phaseDepth_; }
  static void EndPhase();

 private:
  static inline std::uint64_t liveVersion_ = 0;
  static inline int phaseDepth_ = 0;
  static inline std::vector<std::shared_ptr<Component>> destroyedInPhase_;
};

}  // namespace engine
