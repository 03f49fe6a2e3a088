#pragma once

#include <memory>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"

namespace engine {

// Told when the size of its object's rectangle has changed, by a change of its own fields or of
// its parents'.
class IRectTransformDimensionsHandler {
 public:
  virtual ~IRectTransformDimensionsHandler() = default;
  virtual void OnRectTransformDimensionsChange() = 0;
};

// The components that want to hear of their rectangle's size changes. Rectangles are plain fields,
// so the frame's UI rebuild compares each watched one with the size it had at the last check
// (after the layouts, before the vertex lists) and tells the handler of a difference.
class RectDimensionsWatch {
 public:
  // `component` must implement IRectTransformDimensionsHandler; its size now is the one to compare.
  void Watch(Component& component);
  void Unwatch(const Component& component);
  void Check();

 private:
  struct Entry {
    std::weak_ptr<Component> component;
    Vector2 size;
  };
  std::vector<Entry> entries_;
};

}  // namespace engine
