#pragma once

#include <vector>

#include "engine/engine.h"
#include "engine/graphic.h"
#include "engine/object.h"
#include "support/engine_fixture.h"

namespace engine {

// A fresh engine with a 1000 x 1000 canvas at the centre of the world, and boxes to put in it.
class UiTest : public testsupport::EngineTest {
 protected:
  // A rectangle of `size` at `position` (from the centre of its parent) under `parent`, with an
  // Image, so that it takes hits.
  static GameObject* Box(const char* name, GameObject* parent, Vector2 size, Vector2 position = {}) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform().sizeDelta = size;
    object->transform().anchoredPosition = position;
    object->AddComponent<Image>();
    return object;
  }

  // Presses at `from`, moves through `path` a frame apart, and releases where it ended.
  void Drag(Vector2 from, const std::vector<Vector2>& path) {
    EventSystem& events = engine().eventSystem();
    events.PointerDown(0, from);
    Frame();
    for (Vector2 point : path) {
      events.PointerMove(0, point);
      Frame();
    }
    events.PointerUp(0, path.empty() ? from : path.back());
  }

  GameObject* canvas = Box("Canvas", nullptr, {1000, 1000});
};

}  // namespace engine
