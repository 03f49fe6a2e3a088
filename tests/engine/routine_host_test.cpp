#include "engine/routine_host.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/object.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

class Host : public Component {};

// What a counting routine leaves behind: its steps, and whether its locals were destroyed.
struct Count {
  int steps = 0;
  bool gone = false;
};

struct Probe {
  bool* destroyed;
  ~Probe() { *destroyed = true; }
};

class RoutineHostTest : public testsupport::EngineTest {
 protected:
  // One step per frame until stopped.
  static Routine Counter(Count& count) {
    Probe probe{&count.gone};
    while (true) {
      ++count.steps;
      co_await NextFrame();
    }
  }

  // Declared before the hosts, so they outlive the routines that write to them.
  Count a_, b_, c_;
  std::unique_ptr<RoutineHost> host_ = std::make_unique<RoutineHost>();
};

TEST_F(RoutineHostTest, RunsRoutinesAndTheTasksTheyAwaitWithoutAComponent) {
  std::vector<std::string> steps;
  auto child = []() -> Task<std::string> {
    co_await WaitForSeconds(0.5);
    co_return "loaded";
  };
  auto routine = [&]() -> Routine {
    steps.push_back("first");
    steps.push_back(co_await child());
  };
  auto handle = host_->StartCoroutine(routine());
  EXPECT_EQ(steps, std::vector<std::string>{"first"}) << "the first step runs inside the call";
  Frame(0.3);
  EXPECT_FALSE(handle.IsDone());
  Frame(0.3);
  EXPECT_EQ(steps, (std::vector<std::string>{"first", "loaded"}));
  EXPECT_TRUE(handle.IsDone());
}

TEST_F(RoutineHostTest, DestroyingTheHostStopsItsRoutinesAndRunsTheirDestructors) {
  host_->StartCoroutine(Counter(a_));
  Frame();
  host_.reset();
  EXPECT_TRUE(a_.gone);
  Frames(2);
  EXPECT_EQ(a_.steps, 2);
  EXPECT_EQ(engine().scheduler().active(), 0u);
}

TEST_F(RoutineHostTest, StoppingOneHostLeavesTheRoutinesOfOtherOwners) {
  RoutineHost second;
  auto component = GameObject::Create("owner")->AddComponent<Host>();
  auto first = host_->StartCoroutine(Counter(a_));
  second.StartCoroutine(Counter(b_));
  component->StartCoroutine(Counter(c_));
  host_->StopAllCoroutines();
  Frame();
  EXPECT_TRUE(first.IsDone());
  EXPECT_TRUE(a_.gone);
  EXPECT_EQ(a_.steps, 1);
  EXPECT_EQ(b_.steps, 2);
  EXPECT_EQ(c_.steps, 2);
  component->StopAllCoroutines();
  Frame();
  EXPECT_EQ(b_.steps, 3) << "a component's StopAllCoroutines leaves the host's routines";
}

TEST_F(RoutineHostTest, StopCoroutineEndsOneRoutine) {
  auto first = host_->StartCoroutine(Counter(a_));
  host_->StartCoroutine(Counter(b_));
  host_->StopCoroutine(first);
  Frame();
  EXPECT_TRUE(a_.gone);
  EXPECT_FALSE(b_.gone);
  EXPECT_EQ(b_.steps, 2);
}

TEST_F(RoutineHostTest, AHostThatOutlivesItsEngineIsDestroyedSafely) {
  host_->StartCoroutine(Counter(a_));
  Engine::Reset(testsupport::TestEngineOptions(dir_.path(), clock_));
  EXPECT_TRUE(a_.gone) << "the old engine's end stopped it";
  host_.reset();
  host_ = std::make_unique<RoutineHost>();
  host_->StartCoroutine(Counter(b_));
  Frame();
  EXPECT_EQ(b_.steps, 2) << "a new host runs on the new engine";
}

TEST_F(RoutineHostTest, ARoutineThatDestroysItsHostEndsAtItsNextWait) {
  int after = 0;
  auto routine = [&]() -> Routine {
    host_.reset();
    ++after;
    co_await NextFrame();
    ++after;
  };
  auto handle = host_->StartCoroutine(routine());
  Frames(2);
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(handle.IsDone());
}

}  // namespace
}  // namespace engine
