#pragma once

#include <algorithm>
#include <chrono>
#include <thread>

namespace bench {

// The app's default frame rate (the --fps default of `cardshell run` and `cardshell lua`). Work the
// app does a frame at a time is measured at it too: between paced frames the thread sleeps, its
// caches and the core's clock cool, and each frame pays for that as it does in the app.
constexpr int kDefaultFps = 60;

// Sleeps until the next frame of a `fps` rate is due; a late frame moves the schedule, as the
// app's loop does, rather than running frames back to back to catch up.
class FramePacer {
 public:
  explicit FramePacer(double fps = kDefaultFps)
      : period_(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(1.0 / fps))),
        next_(std::chrono::steady_clock::now()) {}

  void Wait() {
    std::this_thread::sleep_until(next_);
    next_ = std::max(next_ + period_, std::chrono::steady_clock::now());
  }

 private:
  std::chrono::steady_clock::duration period_;
  std::chrono::steady_clock::time_point next_;
};

}  // namespace bench
