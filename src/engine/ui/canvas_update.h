#pragma once

#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/object.h"
#include "engine/ui/rect_dimensions.h"

namespace engine {

enum class CanvasUpdate { Layout, Graphic };

// A UI component with something to rebuild once it is marked dirty: its children's layout, or its
// vertex list.
class ICanvasElement {
 public:
  virtual ~ICanvasElement() = default;
  virtual void Rebuild(CanvasUpdate phase) = 0;
};

// The once-per-frame rebuild, after the late update: every element marked dirty since the last one
// rebuilds once, layouts first (parents before their children, so a child sees its final
// rectangle), then the watched rectangles' size changes are told, and vertex lists after. An element marked
// during the layout phase rebuilds in this frame's graphic phase; one marked during the graphic phase waits
// for the next frame.
class CanvasUpdateRegistry {
 public:
  // `element` must implement ICanvasElement.
  void RegisterForLayoutRebuild(Component& element) { Queue(layout_, element); }
  void RegisterForGraphicRebuild(Component& element) { Queue(graphic_, element); }
  void PerformUpdate();
  RectDimensionsWatch& dimensions() { return dimensions_; }

 private:
  struct Pending {
    std::vector<std::weak_ptr<Component>> elements;
    std::unordered_set<const Component*> queued;
  };
  static void Queue(Pending& pending, Component& element);
  static void Run(Pending& pending, CanvasUpdate phase);

  Pending layout_, graphic_;
  RectDimensionsWatch dimensions_;
};

}  // namespace engine
