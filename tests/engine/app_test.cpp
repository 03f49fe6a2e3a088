/*
 * Exercises the application object of a running test engine: finding text, passing notices on,
 * quitting, work posted between threads, resets and time. The fixture supplies the engine, a
 * resources directory to write into, a clock that tests advance by hand and Frame(), which runs
 * one frame. A test sets up its cause, runs frames where the effect needs them, then reads the
 * result. Work from other threads goes through MainThreadQueue, and such threads are joined before
 * their results are read.
 */
#include "engine/app.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "engine/stopwatch.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

class AppTest : public testsupport::EngineTest {};

TEST_F(AppTest, TextResourcesAreFoundWithOrWithoutTheirExtensionThenInTheFallback) {
  testsupport::WriteFile(resources_ / "version.json", "{\"v\":1}");
  testsupport::WriteFile(resources_ / "GameUpgrade/UpdateTip.json", "{}");
  auto& app = engine().app();
  EXPECT_EQ(app.LoadTextResource("version"), "{\"v\":1}");
  EXPECT_EQ(app.LoadTextResource("version.json"), "{\"v\":1}");
  EXPECT_EQ(app.LoadTextResource("GameUpgrade/UpdateTip"), "{}");
  EXPECT_EQ(app.LoadTextResource("appconfig.json"), std::nullopt);
  // The same name gave nullopt just above, so text coming back for it below shows that the
  // fallback was asked.
  app.setFallbackResources([](std::string_view name) -> std::optional<std::string> {
    if (name == "appconfig.json") return "built-in";
    return std::nullopt;
  });
  EXPECT_EQ(app.LoadTextResource("appconfig.json"), "built-in");
  EXPECT_EQ(app.LoadTextResource("version"), "{\"v\":1}") << "the app directory comes first";
}

TEST_F(AppTest, NoticesReachTheirListenersUntilRemoved) {
  int lowMemory = 0;
  auto token = engine().app().lowMemory().Add([&] { ++lowMemory; });
  engine().app().NotifyLowMemory();
  engine().app().lowMemory().Remove(token);
  // A second notice after the removal: a listener still attached would bring the count to 2.
  engine().app().NotifyLowMemory();
  EXPECT_EQ(lowMemory, 1);
  std::string opened;
  engine().app().urlOpened().Add([&](const std::string& url) { opened = url; });
  engine().app().OpenURL("market://details?id=x");
  EXPECT_EQ(opened, "market://details?id=x");
}

TEST_F(AppTest, QuitEndsTheRunAfterTheFrame) {
  int frames = 0;
  engine().frameStarted().Add([&] {
    // Quit is called from inside the third frame; the count staying at 3 shows that no fourth one
    // starts.
    if (++frames == 3) engine().app().Quit();
  });
  EXPECT_EQ(engine().Run(0, 5), Engine::RunEnd::Quit);
  EXPECT_EQ(frames, 3);
}

TEST_F(AppTest, WorkPostedFromAnotherThreadRunsOnTheNextFrameInOrder) {
  std::vector<int> seen;
  std::thread poster([&] {
    // The loop variable is captured by value because the work runs after the loop has ended, while
    // `seen` is shared by reference and has to outlive the frame.
    for (int i = 0; i < 3; ++i) MainThreadQueue::Process().Post([&seen, i] { seen.push_back(i); });
  });
  poster.join();
  EXPECT_TRUE(seen.empty());
  Frame();
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
}

TEST_F(AppTest, OtherThreadsAreRefusedTheEngine) {
  std::vector<std::string> refusals;
  std::thread other([&] {
    // The unary plus turns each captureless lambda into a plain function pointer, which gives the
    // braced list a single element type.
    for (auto call : {+[] { Engine::Get(); }, +[] { Engine::Reset({}); }}) {
      try {
        call();
      } catch (const std::logic_error& e) {
        // Caught on the thread itself, since an exception that leaves a thread's function ends the
        // process.
        refusals.emplace_back(e.what());
      }
    }
  });
  other.join();
  ASSERT_EQ(refusals.size(), 2u);
  EXPECT_EQ(refusals[0].rfind("Engine::Get() off the main thread", 0), 0u) << refusals[0];
  EXPECT_EQ(refusals[1].rfind("Engine::Reset() off the main thread", 0), 0u) << refusals[1];
}

TEST_F(AppTest, WorkPostedBeforeAResetIsDroppedUnrun) {
  bool ran = false;
  auto held = std::make_shared<int>(0);
  MainThreadQueue::Process().Post([&ran, held] { ran = true; });
  Engine::Reset(testsupport::TestEngineOptions(dir_.path(), clock_));
  // The posted closure holds a second reference, so a count of 1 means the closure itself was
  // destroyed, not merely skipped.
  EXPECT_EQ(held.use_count(), 1) << "what the work held is let go of at the reset";
  Frame();
  EXPECT_FALSE(ran);
}

TEST_F(AppTest, StopwatchFollowsTheEngineClock) {
  Stopwatch watch;
  watch.Restart();
  // 1.2345 seconds are 1234.5 milliseconds, and the fraction is dropped, giving 1234.
  clock_->Advance(1.2345);
  EXPECT_EQ(watch.ElapsedMilliseconds(), 1234);
  watch.Stop();
  clock_->Advance(5);
  EXPECT_EQ(watch.ElapsedMilliseconds(), 1234);
}

TEST(Platform, NamesParse) {
  EXPECT_EQ(ParsePlatform("Android"), RuntimePlatform::Android);
  EXPECT_EQ(ParsePlatform("iOS"), RuntimePlatform::IPhonePlayer);
  EXPECT_EQ(ParsePlatform("Editor"), RuntimePlatform::LinuxEditor);
  EXPECT_EQ(ParsePlatform("Symbian"), std::nullopt);
  // The remote document's keys are lower case; a name is the same in any case.
  EXPECT_EQ(ParsePlatform("android"), RuntimePlatform::Android);
  EXPECT_EQ(ParsePlatform("IOS"), RuntimePlatform::IPhonePlayer);
  EXPECT_EQ(ParsePlatform("Androids"), std::nullopt);
}

}  // namespace
}  // namespace engine
