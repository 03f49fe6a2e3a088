#include "engine/routine.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

class Host : public Component {};

class RoutineTest : public testsupport::EngineTest {
 protected:
  Host* host_ = GameObject::Create("host")->AddComponent<Host>();
  std::vector<std::string> steps_;
};

TEST_F(RoutineTest, FirstStepRunsInsideTheStartingCallThenOnePerFrame) {
  auto routine = [this]() -> Routine {
    steps_.push_back("first");
    co_await NextFrame();
    steps_.push_back("second");
    co_await NextFrame();
    steps_.push_back("third");
  };
  auto handle = host_->StartCoroutine(routine());
  EXPECT_EQ(steps_, std::vector<std::string>{"first"});
  Frame();
  EXPECT_EQ(steps_, (std::vector<std::string>{"first", "second"}));
  EXPECT_FALSE(handle.IsDone());
  Frame();
  EXPECT_TRUE(handle.IsDone());
  EXPECT_EQ(engine().scheduler().active(), 0u);
}

TEST_F(RoutineTest, NextFrameStartedDuringAFrameWaitsForTheFollowingOne) {
  int resumed = 0;
  auto routine = [&]() -> Routine {
    co_await NextFrame();
    ++resumed;
    co_await NextFrame();
    ++resumed;
  };
  host_->StartCoroutine(routine());
  Frame();
  EXPECT_EQ(resumed, 1) << "one wait ends per frame, never two in the same frame";
}

TEST_F(RoutineTest, WaitForSecondsFollowsGameTime) {
  bool done = false;
  auto routine = [&]() -> Routine {
    co_await WaitForSeconds{1.0};
    done = true;
  };
  host_->StartCoroutine(routine());
  Frame(0.5);
  EXPECT_FALSE(done);
  Frame(0.49);
  EXPECT_FALSE(done);
  Frame(0.02);
  EXPECT_TRUE(done);
}

TEST_F(RoutineTest, WaitForSecondsStopsWhileTimeIsPaused) {
  bool done = false;
  auto routine = [&]() -> Routine {
    co_await WaitForSeconds{0.1};
    done = true;
  };
  engine().time().setTimeScale(0);
  host_->StartCoroutine(routine());
  Frames(10, 1.0);
  EXPECT_FALSE(done);
  engine().time().setTimeScale(1);
  Frame(0.2);
  EXPECT_TRUE(done);
}

TEST_F(RoutineTest, EndOfFrameResumesWithinTheSameFrameAfterLateUpdate) {
  long long frameSeen = -1;
  auto routine = [&]() -> Routine {
    co_await NextFrame();
    co_await EndOfFrame();
    frameSeen = engine().time().frameCount();
  };
  host_->StartCoroutine(routine());
  Frame();
  EXPECT_EQ(frameSeen, 1);
}

TEST_F(RoutineTest, WaitUntilChecksOnLaterFrames) {
  bool flag = true;
  int checks = 0;
  bool done = false;
  auto routine = [&]() -> Routine {
    co_await WaitUntil{[&] {
      ++checks;
      return flag;
    }};
    done = true;
  };
  host_->StartCoroutine(routine());
  EXPECT_EQ(checks, 0) << "not checked within the starting call";
  Frame();
  EXPECT_TRUE(done);
}

TEST_F(RoutineTest, AwaitingAChildRunsItAndContinuesWhenItEnds) {
  auto child = [this]() -> Routine {
    steps_.push_back("child-1");
    co_await NextFrame();
    steps_.push_back("child-2");
  };
  auto parent = [&]() -> Routine {
    steps_.push_back("parent-1");
    co_await child();
    steps_.push_back("parent-2");
  };
  host_->StartCoroutine(parent());
  EXPECT_EQ(steps_, (std::vector<std::string>{"parent-1", "child-1"}));
  Frame();
  EXPECT_EQ(steps_, (std::vector<std::string>{"parent-1", "child-1", "child-2", "parent-2"}))
      << "the parent goes on in the frame its child ends";
}

TEST_F(RoutineTest, AChildThatEndsInItsFirstStepDoesNotSuspendTheParent) {
  auto child = [this]() -> Routine {
    steps_.push_back("child");
    co_return;
  };
  auto parent = [&]() -> Routine {
    co_await child();
    steps_.push_back("parent");
  };
  auto handle = host_->StartCoroutine(parent());
  EXPECT_TRUE(handle.IsDone());
  EXPECT_EQ(steps_, (std::vector<std::string>{"child", "parent"}));
}

TEST_F(RoutineTest, AwaitingATaskYieldsItsValue) {
  auto later = []() -> Task<std::string> {
    co_await NextFrame();
    co_return std::string(40, 'x');  // past the short-string buffer: a real heap value
  };
  auto atOnce = []() -> Task<int> { co_return 7; };
  std::string text;
  int number = 0;
  auto parent = [&]() -> Routine {
    number = co_await atOnce();
    text = co_await later();
  };
  auto handle = host_->StartCoroutine(parent());
  EXPECT_EQ(number, 7) << "a task that ends in its first step yields at once";
  EXPECT_TRUE(text.empty());
  Frame();
  EXPECT_EQ(text, std::string(40, 'x'));
  EXPECT_TRUE(handle.IsDone());
}

TEST_F(RoutineTest, AnErrorEndingATaskIsThrownAtTheAwaitingParent) {
  LogCapture log;
  auto failing = []() -> Task<int> {
    co_await NextFrame();
    throw std::runtime_error("bad archive");
  };
  // A task that does not catch passes its child's error on to its own parent.
  auto middle = [&]() -> Task<> {
    int value = co_await failing();
    steps_.push_back("middle went on with " + std::to_string(value));
  };
  auto parent = [&]() -> Routine {
    try {
      co_await middle();
    } catch (const std::runtime_error& e) {
      steps_.push_back(std::string("caught: ") + e.what());
    }
    steps_.push_back("parent went on");
  };
  host_->StartCoroutine(parent());
  Frame();
  EXPECT_EQ(steps_, (std::vector<std::string>{"caught: bad archive", "parent went on"}));
  EXPECT_FALSE(log.Contains("Routine ended by an error")) << "the parent handled it";
}

TEST_F(RoutineTest, AnUncaughtTaskErrorEndsTheRoutineAboveItAndIsLogged) {
  LogCapture log;
  auto failing = []() -> Task<> {
    throw std::runtime_error("bad data");
    co_return;
  };
  auto parent = [&]() -> Routine {
    co_await failing();
    steps_.push_back("parent went on");
  };
  auto handle = host_->StartCoroutine(parent());
  EXPECT_TRUE(handle.IsDone());
  EXPECT_TRUE(steps_.empty());
  EXPECT_TRUE(log.Contains("Routine ended by an error: bad data"));
}

TEST_F(RoutineTest, AnAwaitedRoutineThatFailsIsLoggedAndItsParentGoesOn) {
  LogCapture log;
  auto failing = []() -> Routine {
    co_await NextFrame();
    throw std::runtime_error("bad data");
  };
  auto parent = [&]() -> Routine {
    co_await failing();
    steps_.push_back("parent went on");
  };
  host_->StartCoroutine(parent());
  Frame();
  EXPECT_EQ(steps_, std::vector<std::string>{"parent went on"});
  EXPECT_TRUE(log.Contains("Routine ended by an error: bad data"));
}

TEST_F(RoutineTest, ARoutineThatDestroysItsHostEndsAtItsAwaitWithoutStartingTheChild) {
  LogCapture log;
  bool childRan = false;
  bool parentWentOn = false;
  auto child = [&]() -> Task<int> {
    childRan = true;
    co_return 1;
  };
  auto parent = [&]() -> Routine {
    DestroyImmediate(host_->gameObject());
    co_await child();
    parentWentOn = true;
  };
  auto handle = host_->StartCoroutine(parent());
  EXPECT_TRUE(handle.IsDone());
  EXPECT_FALSE(childRan);
  EXPECT_FALSE(parentWentOn);
  EXPECT_FALSE(log.Contains("Routine ended by an error"));
}

TEST_F(RoutineTest, AnEmptyTaskThrowsAtItsAwaitInsteadOfYieldingNothing) {
  std::string caught;
  auto parent = [&]() -> Routine {
    try {
      co_await Task<int>();
    } catch (const std::runtime_error& e) {
      caught = e.what();
    }
  };
  host_->StartCoroutine(parent());
  EXPECT_EQ(caught, "Routine stopped before it yielded its result");
}

// g++ 12 destroys an aggregate or a closure made inside a co_await expression twice (clang does
// not); a double destruction of what owns heap memory is what AddressSanitizer reports.
struct Owned {
  std::string name;
  std::shared_ptr<int> count;
};

TEST_F(RoutineTest, WhatAnAwaitOwnsIsDestroyedOnce) {
  auto shared = std::make_shared<int>(0);
  WaitUntil::Condition ready = [shared] { return *shared > 0; };
  auto owned = []() -> Task<Owned> {
    co_await NextFrame();
    co_return Owned{std::string(40, 'o'), std::make_shared<int>(1)};
  };
  auto consume = [](Owned value) { return value.name.size() + static_cast<std::size_t>(*value.count); };
  std::size_t consumed = 0;
  auto parent = [&]() -> Routine {
    co_await WaitUntil{ready};
    consumed = consume(co_await owned());
  };
  host_->StartCoroutine(parent());
  *shared = 1;
  Frames(3);
  EXPECT_EQ(consumed, 41u);
  EXPECT_EQ(shared.use_count(), 2) << "this test and the named condition";
}

// The temporaries that g++ 12 would destroy twice are refused at compile time.
TEST(WaitUntilGuard, TakesATemporaryConditionOnlyWhenItOwnsNothing) {
  std::string owned = "state";
  int local = 0;
  auto owning = [owned] { return owned.empty(); };
  auto referring = [&local] { return local > 0; };
  static_assert(!std::is_constructible_v<WaitUntil, decltype(owning)>, "a temporary owning state");
  static_assert(std::is_constructible_v<WaitUntil, decltype(owning)&>, "a named one");
  static_assert(std::is_constructible_v<WaitUntil, decltype(referring)>, "one that owns nothing");
  static_assert(std::is_constructible_v<WaitUntil, WaitUntil::Condition>, "a made condition");
  EXPECT_FALSE(WaitUntil(owning).condition());
}

TEST_F(RoutineTest, AwaitingAnotherStartedRoutineWaitsForItsEnd) {
  auto slow = []() -> Routine { co_await WaitForSeconds{1}; };
  auto other = host_->StartCoroutine(slow());
  bool done = false;
  auto waiter = [&]() -> Routine {
    co_await other;
    done = true;
  };
  host_->StartCoroutine(waiter());
  Frame(0.5);
  EXPECT_FALSE(done);
  Frame(0.6);
  EXPECT_TRUE(done);
}

struct Probe {
  bool* destroyed;
  ~Probe() { *destroyed = true; }
};

TEST_F(RoutineTest, StopAllEndsRoutinesAndWhatTheyWaitOnAndRunsTheirDestructors) {
  bool childLocalsGone = false;
  bool childResumed = false;
  auto child = [&]() -> Routine {
    Probe probe{&childLocalsGone};
    co_await NextFrame();
    childResumed = true;
  };
  bool parentResumed = false;
  auto parent = [&]() -> Routine {
    co_await child();
    parentResumed = true;
  };
  host_->StartCoroutine(parent());
  host_->StopAllCoroutines();
  EXPECT_TRUE(childLocalsGone);
  Frames(3);
  EXPECT_FALSE(childResumed);
  EXPECT_FALSE(parentResumed);
  EXPECT_EQ(engine().scheduler().active(), 0u);
}

TEST_F(RoutineTest, ARoutineStoppingItselfEndsAtItsNextWait) {
  int after = 0;
  auto routine = [&]() -> Routine {
    host_->StopAllCoroutines();
    ++after;  // runs on, as the engine does, until the routine yields
    co_await NextFrame();
    ++after;
  };
  auto handle = host_->StartCoroutine(routine());
  Frame();
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(handle.IsDone());
}

TEST_F(RoutineTest, AParentStoppedByAChildThatEndsAtOnceGoesNoFurther) {
  bool parentWentOn = false;
  auto child = [this]() -> Routine {
    host_->StopAllCoroutines();
    co_return;
  };
  auto parent = [&]() -> Routine {
    co_await child();
    parentWentOn = true;
  };
  auto handle = host_->StartCoroutine(parent());
  EXPECT_FALSE(parentWentOn);
  EXPECT_TRUE(handle.IsDone());
}

TEST_F(RoutineTest, StopOneLeavesTheOthers) {
  int a = 0, b = 0;
  auto counter = [](int& n) -> Routine {
    while (true) {
      ++n;
      co_await NextFrame();
    }
  };
  auto first = host_->StartCoroutine(counter(a));
  host_->StartCoroutine(counter(b));
  host_->StopCoroutine(first);
  Frames(2);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 3);
}

TEST_F(RoutineTest, AnErrorEndsOnlyThatRoutineAndIsLogged) {
  LogCapture log;
  auto failing = []() -> Routine {
    co_await NextFrame();
    throw std::runtime_error("bad data");
  };
  bool waiterDone = false;
  auto failed = host_->StartCoroutine(failing());
  auto waiter = [&]() -> Routine {
    co_await failed;
    waiterDone = true;
  };
  host_->StartCoroutine(waiter());
  Frame();
  EXPECT_TRUE(failed.IsDone());
  EXPECT_TRUE(waiterDone);
  EXPECT_TRUE(log.Contains("Routine ended by an error: bad data"));
}

TEST_F(RoutineTest, DestroyingTheHostStopsItsRoutines) {
  int count = 0;
  auto routine = [&]() -> Routine {
    while (true) {
      ++count;
      co_await NextFrame();
    }
  };
  host_->StartCoroutine(routine());
  Destroy(host_->gameObject());
  Frames(3);
  EXPECT_EQ(count, 2) << "the destroying frame still ran it once";
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutines) {
  int count = 0;
  auto routine = [&]() -> Routine {
    while (true) {
      ++count;
      co_await NextFrame();
    }
  };
  host_->StartCoroutine(routine());
  host_->gameObject()->SetActive(false);
  Frames(2);
  EXPECT_EQ(count, 1);
}

TEST_F(RoutineTest, StartingOnABareOrInactiveComponentIsAnError) {
  LogCapture log;
  bool ran = false;
  auto routine = [&]() -> Routine {
    ran = true;
    co_return;
  };
  auto bare = std::make_shared<Host>();
  auto handle = bare->StartCoroutine(routine());
  EXPECT_TRUE(handle.IsDone());
  EXPECT_FALSE(ran);
  EXPECT_TRUE(log.Contains("Coroutine couldn't be started"));
}

}  // namespace
}  // namespace engine
