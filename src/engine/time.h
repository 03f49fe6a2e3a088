#pragma once

#include <cstdint>

namespace engine {

class Clock;

// Frame time as components see it: fixed for the whole frame, taken at its start.
class Time {
 public:
  explicit Time(const Clock& clock);

  // Called by the engine at the start of each frame.
  void BeginFrame();

  double time() const { return time_; }            // scaled game seconds since start
  double deltaTime() const { return deltaTime_; }  // scaled seconds since the previous frame
  double unscaledDeltaTime() const { return unscaledDelta_; }
  double realtimeSinceStartup() const;  // real seconds, read live
  std::int64_t frameCount() const { return frameCount_; }
  double timeScale() const { return timeScale_; }
  void setTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }

 private:
  const Clock& clock_;
  double lastReal_;
  double time_ = 0;
  double deltaTime_ = 0;
  double unscaledDelta_ = 0;
  double timeScale_ = 1;
  std::int64_t frameCount_ = 0;
};

}  // namespace engine
