#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace bench {

// The app's default frame rate (the --fps default of `cardshell run` and `cardshell lua`). Work the
// app does a frame at a time is measured at it too: between paced frames the thread sleeps, its
// caches and the core's clock cool, and each frame pays for that as it does in the app.
constexpr double kDefaultFps = 60;
// Frames in one paced repetition: two seconds at the default rate.
constexpr int kPacedFrames = 120;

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

// Registration of a frame benchmark whose argument is the frame rate: back to back ("NAME/0"),
// and paced at the default rate with only the frames timed ("NAME/60/iterations:120/manual_time").
inline void BackToBack(benchmark::internal::Benchmark* b) { b->Arg(0); }
inline void AtDefaultFps(benchmark::internal::Benchmark* b) {
  b->Arg(static_cast<int>(kDefaultFps))->UseManualTime()->Iterations(kPacedFrames);
}

// Runs `frame` once an iteration at the benchmark's frame rate (its argument, see above).
template <class Frame>
void Frames(benchmark::State& state, Frame&& frame) {
  if (state.range(0) == 0) {
    for (auto _ : state) frame();
    return;
  }
  FramePacer pacer(static_cast<double>(state.range(0)));
  for (auto _ : state) {
    pacer.Wait();
    const auto start = std::chrono::steady_clock::now();
    frame();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}

}  // namespace bench
