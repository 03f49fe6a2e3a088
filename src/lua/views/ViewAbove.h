#pragma once

#include "engine/object.h"

namespace Runtime {

// The nearest View on `object`'s ancestors: a cell is set up before the kit tells it its view, and
// it lives under the view's cell container, which is the view's object or lies below it.
template <class View>
View* ViewAbove(const engine::GameObject& object) {
  for (auto parent = object.parent(); parent; parent = parent->parent())
    if (auto view = parent->GetComponent<View>()) return view.get();
  return nullptr;
}

}  // namespace Runtime
