#include "engine/time.h"

#include <gtest/gtest.h>

#include "engine/clock.h"

namespace {

// A capture step fixes the frames' length whatever the clock does; 0 gives the clock back.
TEST(Time, ACaptureStepFixesEachFrameWhateverTheClock) {
  engine::ManualClock clock;
  engine::Time time(clock);
  time.setCaptureDeltaTime(0.25);
  time.setTimeScale(2);
  clock.Advance(3);
  time.BeginFrame();
  EXPECT_EQ(time.unscaledDeltaTime(), 0.25);
  EXPECT_EQ(time.deltaTime(), 0.5);
  time.BeginFrame();
  EXPECT_EQ(time.time(), 1.0);
  time.setCaptureDeltaTime(0);
  clock.Advance(0.125);
  time.BeginFrame();
  EXPECT_EQ(time.unscaledDeltaTime(), 0.125) << "the clock again, from the previous frame";
  time.setCaptureDeltaTime(-1);
  EXPECT_EQ(time.captureDeltaTime(), 0);
}

}  // namespace
