#pragma once

#include <functional>

#include "engine/event.h"
#include "engine/snap_scroll/scroller.h"

namespace Runtime {

// Hands a scroller's drag starts and ends to callbacks. The callbacks are read when the drag
// happens, so setting them after the wiring needs no new wiring.
class ScrollerDrags {
 public:
  using Callback = std::function<void()>;

  ScrollerDrags() = default;
  ScrollerDrags(const ScrollerDrags&) = delete;
  ScrollerDrags& operator=(const ScrollerDrags&) = delete;
  ~ScrollerDrags() { Stop(); }

  void SetStart(Callback callback) { start_ = std::move(callback); }
  void SetEnd(Callback callback) { end_ = std::move(callback); }
  // Listens to `scroller`'s drags, and to no other scroller's.
  void Listen(engine::snap_scroll::Scroller& scroller);
  void Stop();

 private:
  Callback start_, end_;
  engine::Ref<engine::snap_scroll::Scroller> scroller_;
  engine::Event<>::Token startToken_ = 0, endToken_ = 0;
};

}  // namespace Runtime
