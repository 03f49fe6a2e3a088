#include "engine/time.h"

#include "engine/clock.h"

namespace engine {

Time::Time(const Clock& clock) : clock_(clock), lastReal_(clock.Now()) {}

void Time::BeginFrame() {
  double now = clock_.Now();
  unscaledDelta_ = captureDeltaTime_ > 0 ? captureDeltaTime_ : now - lastReal_;
  lastReal_ = now;
  deltaTime_ = unscaledDelta_ * timeScale_;
  time_ += deltaTime_;
  ++frameCount_;
}

double Time::realtimeSinceStartup() const { return clock_.Now(); }

}  // namespace engine
