#pragma once

#include <functional>
#include <string>

#include "engine/object.h"

namespace engine {

// Builds a tree that wakes only once it is whole: the root is made under `parent` (a root of the
// active scene when null) and kept inactive while `fill` gives it its parts and their fields, so
// the components' Awake sees them set; then it takes `active`. When `fill` throws, the half-built
// tree, which has not woken, is destroyed without a lifecycle call and the error goes on: nothing
// is left behind. A destroyed parent is refused as GameObject::Create refuses it (logged): nothing
// is made and the result is absent.
Ref<GameObject> BuildAsleep(const std::string& name, GameObject* parent, bool active,
                            const std::function<void(GameObject& root)>& fill);

}  // namespace engine
