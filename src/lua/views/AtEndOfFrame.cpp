/*
 * Suspends until the frame ends, then calls `step`, which the coroutine holds by value.
 */
#include "lua/views/AtEndOfFrame.h"

namespace Runtime {

engine::Routine AtEndOfFrame(std::function<void()> step) {
  co_await engine::EndOfFrame();
  step();
}

}  // namespace Runtime
