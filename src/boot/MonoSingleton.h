#pragma once

#include <memory>

#include "engine/object.h"

namespace Runtime::Pattern {

// The registered component of type T. The first live component of the family to be created
// registers itself; later ones stay alive but unregistered. Destroying any of them, or quitting,
// empties the slot. While nothing is registered, Instance() constructs a bare T (attached to no
// object), which never passes the engine's null test, so every such call makes another one.
template <class T>
class MonoSingleton : public engine::Component {
 public:
  static std::shared_ptr<T> Instance() {
    if (auto live = Live()) return live;
    auto bare = std::make_shared<T>();
    instance() = bare;
    return bare;
  }
  // The registered live component, or null; unlike Instance(), never constructs one.
  static std::shared_ptr<T> Registered() { return Live(); }

 protected:
  MonoSingleton() = default;

  void Awake() override {
    if (!Live()) instance() = std::static_pointer_cast<T>(shared_from_this());
  }
  void OnDestroy() override { instance().reset(); }
  void OnApplicationQuit() override { instance().reset(); }

 private:
  static std::weak_ptr<T>& instance() {
    static std::weak_ptr<T> slot;
    return slot;
  }
  static std::shared_ptr<T> Live() {
    auto held = instance().lock();
    return held && engine::IsAlive(held.get()) ? held : nullptr;
  }
};

}  // namespace Runtime::Pattern
