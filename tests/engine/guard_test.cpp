#include "engine/guard.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/graphic.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

// Counts the frames that reached their late update.
class LateUpdateCounter : public Component {
 public:
  explicit LateUpdateCounter(int& count) : count_(count) {}
  void LateUpdate() override { ++count_; }

 private:
  int& count_;
};

class GuardTest : public testsupport::EngineTest {};

TEST_F(GuardTest, ACallbackThatThrowsIsLoggedWithItsSourceAndTheFrameGoesOn) {
  using Callback = std::function<void()>;
  struct Case {
    const char* name;
    // Hands the engine a callback the way the mechanism takes it, due in the next frame.
    std::function<void(Callback)> schedule;
    const char* logged;
  };
  const Case cases[] = {
      {"main-thread queue", [](Callback c) { Engine::Get().mainThread().Post(std::move(c)); },
       "main-thread work failed: boom"},
      {"frame hook", [](Callback c) { Engine::Get().frameStarted().Add(std::move(c)); },
       "frameStarted hook failed: boom"},
      {"tween completion",
       [](Callback c) {
         auto image = GameObject::Create("faded")->AddComponent<Image>();
         DOFade(*image, 0.5f, 0)->OnComplete(std::move(c));
       },
       "tween completion failed: boom"},
      {"tween kill",
       [](Callback c) {
         auto image = GameObject::Create("faded")->AddComponent<Image>();
         DOFade(*image, 0.5f, 0)->OnKill(std::move(c));
       },
       "tween kill failed: boom"},
  };
  for (const auto& c : cases) {
    Engine::Reset(testsupport::TestEngineOptions(dir_.path(), clock_));
    int lateUpdates = 0;
    GameObject::Create("counter")->AddComponent<LateUpdateCounter>(lateUpdates);
    bool nextRan = false;
    c.schedule([] { throw std::runtime_error("boom"); });
    c.schedule([&] { nextRan = true; });
    LogCapture log;
    Frame();
    EXPECT_TRUE(log.Contains(c.logged)) << c.name;
    EXPECT_TRUE(nextRan) << c.name << ": the next callback of the kind still runs";
    EXPECT_EQ(lateUpdates, 1) << c.name << ": the frame runs to its end";
  }
}

TEST_F(GuardTest, AnythingThrownCountsAsAFailure) {
  LogCapture log;
  EXPECT_TRUE(Guarded("quiet work", [] {}));
  EXPECT_FALSE(Guarded("odd work", [] { throw 42; }));
  EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"odd work failed with an unknown error"});
}

}  // namespace
}  // namespace engine
