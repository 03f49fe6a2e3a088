#pragma once

#include <memory>
#include <vector>

#include "engine/guard.h"
#include "engine/object.h"

namespace engine {

// The nearest of `object` and its ancestors with an active and enabled component implementing
// Handler, or null.
template <class Handler>
GameObject* HandlerObject(GameObject* object) {
  for (; object; object = object->parent())
    for (auto& component : object->components())
      if (dynamic_cast<Handler*>(component.get()) && component->isActiveAndEnabled()) return object;
  return nullptr;
}

// Calls `call` on every active and enabled component of `object` implementing Handler. A handler
// that throws is logged and the others still run. False when none handled it.
template <class Handler, class Call>
bool Execute(GameObject* object, Call call) {
  if (!IsAlive(object)) return false;
  // A copy: a handler may add or destroy components.
  std::vector<std::shared_ptr<Component>> components = object->components();
  bool handled = false;
  for (auto& component : components) {
    auto* handler = dynamic_cast<Handler*>(component.get());
    if (!handler || !component->isActiveAndEnabled()) continue;
    handled = true;
    Guarded("pointer handler", [&] { call(*handler); });
  }
  return handled;
}

}  // namespace engine
