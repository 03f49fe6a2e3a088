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
  // When above 0, every frame is exactly this many unscaled seconds long whatever the real time
  // (recordings and scripted runs that must play the same every time); 0 follows the clock.
  double captureDeltaTime() const { return captureDeltaTime_; }
  void setCaptureDeltaTime(double seconds) { captureDeltaTime_ = seconds < 0 ? 0 : seconds; }

 private:
  const Clock& clock_;
  double lastReal_;
  double time_ = 0;
  double deltaTime_ = 0;
  double unscaledDelta_ = 0;
  double timeScale_ = 1;
  double captureDeltaTime_ = 0;
  std::int64_t frameCount_ = 0;
};

}  // namespace engine
