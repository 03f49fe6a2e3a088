#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/log.h"
#include "engine/object.h"
#include "support/engine_fixture.h"
#include "upgrade/VersionManager.h"

namespace testsupport {

// A fresh engine and a fresh VersionManager per test, a component to host its routines, and
// manifest fixtures for the built-in and the downloaded version.json.
class VersionTest : public EngineTest {
 protected:
  class Host : public engine::Component {};

  VersionTest() { Runtime::VersionManager::Reset(); }
  ~VersionTest() override { Runtime::VersionManager::Reset(); }

  static std::string Manifest(const std::string& resVer, const std::string& assets = "[]",
                              const std::string& appVer = "1.0.0") {
    return R"({"appVer": ")" + appVer + R"(", "resVer": ")" + resVer +
           R"(", "lowestResVer": "1.0.0", "sentientResVer": "1.0.0", "assets": )" + assets + "}";
  }
  void BuiltIn(const std::string& text) { WriteFile(resources_ / "version.json", text); }
  void Downloaded(const std::string& text) { WriteFile(persistent_ / "version.json", text); }

  // Starts the routine and runs frames until it ends (or `maxFrames` pass).
  void Run(engine::Routine routine, int maxFrames = 100) {
    auto handle = host_->StartCoroutine(std::move(routine));
    for (int i = 0; i < maxFrames && !handle.IsDone(); ++i) Frame();
    ASSERT_TRUE(handle.IsDone());
  }

  Host* host_ = engine::GameObject::Create("host")->AddComponent<Host>();
  engine::LogCapture log_;
};

}  // namespace testsupport
