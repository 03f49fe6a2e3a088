/*
 * Eases a list's offset from a fixed start to a target the caller passes anew at each step; Step
 * leaves the scroll active on arrival, so the caller must end it with Finish.
 */
#include "engine/recycle_scroll/smooth_scroll.h"

#include <algorithm>
#include <utility>

#include "engine/easing.h"

namespace engine {

void SmoothScroll::Begin(int itemIndex, double from, float duration, float viewportOffset, float itemPivot,
                         std::function<void(bool)> onDone) {
  active_ = true;
  itemIndex_ = itemIndex;
  from_ = from;
  duration_ = duration;
  elapsed_ = 0;
  viewportOffset_ = viewportOffset;
  itemPivot_ = itemPivot;
  onDone_ = std::move(onDone);
}

double SmoothScroll::Step(double dt, double target, bool& arrived) {
  elapsed_ += dt;
  // A zero duration arrives at once: even for 0/0 std::min keeps its first argument, 1.
  double t = std::min(1.0, elapsed_ / duration_);
  arrived = t >= 1;
  return from_ + (target - from_) * Evaluate(Ease::OutCubic, static_cast<float>(t));
}

void SmoothScroll::Finish(bool arrived) {
  if (!active_) return;
  active_ = false;
  auto done = std::move(onDone_);
  onDone_ = nullptr;
  if (done) done(arrived);
}

}  // namespace engine
