/*
 * Subscribes to one scroller's drag events and forwards them to callbacks that may be unset.
 */
#include "lua/views/ScrollerDrags.h"

namespace Runtime {

void ScrollerDrags::Listen(engine::snap_scroll::Scroller& scroller) {
  // Removes the old handlers while their tokens are still known; they are overwritten below.
  Stop();
  scroller_ = &scroller;
  startToken_ = scroller.onBeginDrag().Add([this] {
    if (start_) start_();
  });
  endToken_ = scroller.onEndDrag().Add([this] {
    if (end_) end_();
  });
}

void ScrollerDrags::Stop() {
  if (auto* scroller = scroller_.get()) {
    scroller->onBeginDrag().Remove(startToken_);
    scroller->onEndDrag().Remove(endToken_);
  }
  scroller_ = nullptr;
  startToken_ = endToken_ = 0;
}

}  // namespace Runtime
