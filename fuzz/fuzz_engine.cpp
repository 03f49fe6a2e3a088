/*
 * Drives one engine for the whole process by hand: RunToEnd starts a routine on a shared host, and
 * each RunFrame moves the manual clock a sixtieth of a second before running the frame, so engine
 * time follows the frames, not the wall clock.
 */
#include "fuzz_engine.h"

#include <memory>

#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "fuzz_input.h"

namespace fuzz {
namespace {

std::shared_ptr<engine::ManualClock>& Clock() {
  static auto clock = std::make_shared<engine::ManualClock>();
  return clock;
}

}  // namespace

void StartEngine() {
  // The static's initializer runs once, so later calls change nothing.
  static const bool started = [] {
    engine::Log::SetEnabled(false);
    engine::EngineOptions options;
    options.clock = Clock();
    options.persistentDir = EmptyFolder("persistent");
    options.shippedDir = EmptyFolder("shipped");
    options.resourceDir = EmptyFolder("resources");
    engine::Engine::Reset(std::move(options));
    return true;
  }();
  (void)started;
}

void RunFrame() {
  Clock()->Advance(1.0 / 60);
  engine::Engine::Get().RunFrame();
}

bool RunToEnd(engine::Routine routine, int frames) {
  StartEngine();
  // Never destroyed: the engine it runs on outlives every input, and the run ends through exit().
  static auto* host = new engine::RoutineHost;
  auto handle = host->StartCoroutine(std::move(routine));
  // Checked before each frame, so a finished routine costs none.
  for (int frame = 0; frame < frames && !handle.IsDone(); ++frame) RunFrame();
  return handle.IsDone();
}

}  // namespace fuzz
