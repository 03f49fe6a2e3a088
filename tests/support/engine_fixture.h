#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/engine.h"
#include "support/temp_dir.h"

namespace testsupport {

// A fresh engine per test on a manual clock, with its own persistent, shipped and resource dirs.
class EngineTest : public ::testing::Test {
 protected:
  EngineTest();
  ~EngineTest() override;

  engine::Engine& engine() { return engine::Engine::Get(); }
  // Advances the clock by dt and runs one frame.
  void Frame(double dt = 1.0 / 60);
  void Frames(int count, double dt = 1.0 / 60);
  // Runs frames until `done` holds, each after the engine's workers have finished their jobs (so
  // their completions arrive in it); false when it still does not hold after `frames` frames.
  bool SettleUntil(const std::function<bool()>& done, int frames = 50);

  std::shared_ptr<engine::ManualClock> clock_ = std::make_shared<engine::ManualClock>();
  TempDir dir_;
  std::filesystem::path persistent_ = dir_ / "persistent";
  std::filesystem::path shipped_ = dir_ / "shipped";
  std::filesystem::path resources_ = dir_ / "resources";
};

engine::EngineOptions TestEngineOptions(const std::filesystem::path& root,
                                        std::shared_ptr<engine::Clock> clock);

}  // namespace testsupport
