#pragma once

#include <memory>

#include "engine/clock.h"
#include "engine/engine.h"

namespace app {

// A run that plays the same every time (`--step`): the engine's clock is a manual one, moved
// before each frame by the step, or by the game's Time.captureDeltaTime when it sets one, so
// that real time and game time agree; and each frame begins once the background jobs have
// finished, so that their results arrive in the same frame on every run.
class FrameStep {
 public:
  // 0: the real clock and no waiting.
  explicit FrameStep(double seconds);

  // The clock the engine is to be made with; null for the real one.
  std::shared_ptr<engine::Clock> clock() const { return clock_; }
  // Before each frame of `engine` (the one made with clock()).
  void BeforeFrame(engine::Engine& engine);
  explicit operator bool() const { return static_cast<bool>(clock_); }

 private:
  double seconds_;
  std::shared_ptr<engine::ManualClock> clock_;
};

}  // namespace app
