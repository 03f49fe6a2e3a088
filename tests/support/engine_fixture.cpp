#include "support/engine_fixture.h"

namespace testsupport {

engine::EngineOptions TestEngineOptions(const std::filesystem::path& root,
                                        std::shared_ptr<engine::Clock> clock) {
  engine::EngineOptions options;
  options.clock = std::move(clock);
  options.persistentDir = root / "persistent";
  options.shippedDir = root / "shipped";
  options.resourceDir = root / "resources";
  std::filesystem::create_directories(options.persistentDir);
  std::filesystem::create_directories(options.shippedDir);
  std::filesystem::create_directories(options.resourceDir);
  return options;
}

EngineTest::EngineTest() { engine::Engine::Reset(TestEngineOptions(dir_.path(), clock_)); }

EngineTest::~EngineTest() { engine::Engine::Reset(engine::EngineOptions{}); }

void EngineTest::Frame(double dt) {
  clock_->Advance(dt);
  engine().RunFrame();
}

void EngineTest::Frames(int count, double dt) {
  for (int i = 0; i < count; ++i) Frame(dt);
}

bool EngineTest::SettleUntil(const std::function<bool()>& done, int frames) {
  for (int i = 0; i < frames && !done(); ++i) {
    engine().workers().WaitUntilIdle();
    Frame();
  }
  return done();
}

}  // namespace testsupport
