#pragma once

#include <functional>

namespace engine {

// An animated move of a list's offset towards an item, eased out, over game time. The target is
// asked for each step, so items measured on the way still land the item where asked.
class SmoothScroll {
 public:
  void Begin(int itemIndex, double from, float duration, float viewportOffset, float itemPivot,
             std::function<void(bool)> onDone);
  bool active() const { return active_; }
  int itemIndex() const { return itemIndex_; }
  float viewportOffset() const { return viewportOffset_; }
  float itemPivot() const { return itemPivot_; }
  // Moves the start by `by` (a looping list's offset wrapped round).
  void Shift(double by) { from_ += by; }
  // The offset after `dt` more seconds towards `target`; `arrived` is set on the last step.
  double Step(double dt, double target, bool& arrived);
  // Ends the scroll; `onDone` runs last, so it may start another.
  void Finish(bool arrived);

 private:
  bool active_ = false;
  int itemIndex_ = 0;
  double from_ = 0;
  float duration_ = 0;
  double elapsed_ = 0;
  float viewportOffset_ = 0;
  float itemPivot_ = 0;
  std::function<void(bool)> onDone_;
};

}  // namespace engine
