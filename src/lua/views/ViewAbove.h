#pragma once

#include "engine/object.h"

namespace Runtime {

// The nearest component of type View (a class or an interface of one) on `object`'s ancestors: a
// cell is set up before the kit tells it its view, and it lives under the view's cell container,
// which is the view's object or lies below it.
template <class View>
View* ViewAbove(const engine::GameObject& object) {
  for (auto parent = object.parent(); parent; parent = parent->parent())
    for (const auto& component : parent->components())
      if (auto* view = dynamic_cast<View*>(component.get()); view && !component->destroyed()) return view;
  return nullptr;
}

}  // namespace Runtime
