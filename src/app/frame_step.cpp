#include "app/frame_step.h"

namespace app {

FrameStep::FrameStep(double seconds)
    : seconds_(seconds), clock_(seconds > 0 ? std::make_shared<engine::ManualClock>() : nullptr) {}

void FrameStep::BeforeFrame(engine::Engine& engine) {
  if (!clock_) return;
  engine.workers().WaitUntilIdle();
  double capture = engine.time().captureDeltaTime();
  clock_->Advance(capture > 0 ? capture : seconds_);
}

}  // namespace app
