#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>

#include "support/frame_pacer.h"

namespace bench {

// Frames in one paced repetition: two seconds at the default rate.
constexpr int kPacedFrames = 120;

// Registration of a frame benchmark whose argument is the frame rate: back to back ("NAME/0"),
// and paced at the default rate with only the frames timed ("NAME/60/iterations:120/manual_time").
inline void BackToBack(benchmark::internal::Benchmark* b) { b->Arg(0); }
inline void AtDefaultFps(benchmark::internal::Benchmark* b) {
  b->Arg(kDefaultFps)->UseManualTime()->Iterations(kPacedFrames);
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

// Frames a paced scroll runs: five seconds at the default rate.
constexpr std::size_t kPacedScrollFrames = 300;

// The pace of a scroll whose benchmark argument is the frame rate: back to back (0) through every
// frame, or paced for its first kPacedScrollFrames frames.
class ScrollPace {
 public:
  explicit ScrollPace(const benchmark::State& state)
      : fps_(static_cast<double>(state.range(0))), pacer_(fps_ > 0 ? fps_ : kDefaultFps) {}

  // Before each frame, with the frames run so far: waits for the frame's time; false once a paced
  // scroll has run its frames.
  bool Next(std::size_t framesRun) {
    if (fps_ == 0) return true;
    if (framesRun >= kPacedScrollFrames) return false;
    pacer_.Wait();
    return true;
  }

 private:
  double fps_;
  FramePacer pacer_;
};

}  // namespace bench
