/*
 * Runs tweens on an image by stepping frames of chosen length and checks values, callbacks and the
 * number still active. A tween is started by a DO function, configured by chained calls, and then
 * advanced by the engine until it completes, is killed or loses its target. Linear easing is set
 * where a value is checked partway, so it follows directly from the elapsed time. The last test
 * checks the easing curves alone.
 */
#include "engine/tween.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/graphic.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

class TweenTest : public testsupport::EngineTest {
 protected:
  Image* image_ = GameObject::Create("img")->AddComponent<Image>();
};

// Half a second of two gives alpha 0.25, and 1.5 seconds gives 0.75. The third frame overshoots to
// 2.5 and must stop at the target. The fourth would expose a repeated completion. The kill
// callback also runs once when a tween ends by itself.
TEST_F(TweenTest, ColourTweenReachesItsTargetAndCompletesOnce) {
  image_->setColor({1, 1, 1, 0});
  int completed = 0, killed = 0;
  DOColor(*image_, {1, 1, 1, 1}, 2.0f)->SetEase(Ease::Linear)->OnComplete([&] { ++completed; })->OnKill([&] {
    ++killed;
  });
  Frame(0.5);
  EXPECT_FLOAT_EQ(image_->color().a, 0.25f);
  Frame(1.0);
  EXPECT_FLOAT_EQ(image_->color().a, 0.75f);
  Frame(1.0);
  EXPECT_EQ(image_->color(), (Color{1, 1, 1, 1}));
  Frame(1.0);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(killed, 1);
  EXPECT_EQ(engine().tweens().active(), 0u);
}

TEST_F(TweenTest, EndedTweenLetsGoOfItsCallbacks) {
  auto held = std::make_shared<int>(0);
  std::weak_ptr<int> watched = held;
  auto completes = DOFade(*image_, 1.0f, 1.0f);
  auto killed = DOFade(*image_, 1.0f, 1.0f);
  for (auto* tween : {completes.get(), killed.get()}) tween->OnComplete([held] {})->OnKill([held] {});
  // From here only the callbacks own the value. Both tween handles stay alive to the end, so its
  // expiry shows that ended tweens drop their callbacks instead of waiting to be destroyed. One
  // tween ends by completing and the other by being killed.
  held.reset();
  killed->Kill();
  Frame(1.0);
  EXPECT_FALSE(completes->IsActive());
  EXPECT_TRUE(watched.expired()) << "the ended tweens still hold what their callbacks captured";
}

TEST_F(TweenTest, KillWithoutCompletionStopsWhereItIs) {
  image_->setColor({0, 0, 0, 0});
  bool completed = false, killed = false;
  auto tween = DOFade(*image_, 1.0f, 1.0f);
  tween->SetEase(Ease::Linear)->OnComplete([&] { completed = true; })->OnKill([&] { killed = true; });
  Frame(0.5);
  tween->Kill();
  // Enough time to reach the end, so an alpha still at 0.5 shows that the killed tween no longer
  // runs.
  Frame(1.0);
  EXPECT_FLOAT_EQ(image_->color().a, 0.5f);
  EXPECT_FALSE(completed);
  EXPECT_TRUE(killed);
}

TEST_F(TweenTest, KillWithCompletionJumpsToTheEnd) {
  bool completed = false;
  auto tween = DOScale(*image_->gameObject(), {2, 2, 2}, 1.0f);
  tween->OnComplete([&] { completed = true; });
  // No frame runs in this test, so the jump to the final scale and the completion callback both
  // happen inside Kill.
  tween->Kill(true);
  EXPECT_EQ(image_->transform().localScale, (Vector3{2, 2, 2}));
  EXPECT_TRUE(completed);
}

TEST_F(TweenTest, InfiniteRotationLoopsAndEndsSilentlyWithItsTarget) {
  bool completed = false;
  DOLocalRotate(*image_->gameObject(), {0, 0, -360}, 1.0f)
      ->SetEase(Ease::Linear)
      ->SetLoops(-1)
      ->OnComplete([&] { completed = true; });
  // Two full turns and a quarter of the third leave -360 * 0.25 = -90 degrees.
  Frame(2.25);
  EXPECT_NEAR(image_->transform().localEulerAngles.z, -90, 1e-3);
  Destroy(image_->gameObject());
  // Gives the destruction frames to take effect, after which the endless tween must be gone
  // without reporting completion.
  Frames(2);
  EXPECT_EQ(engine().tweens().active(), 0u);
  EXPECT_FALSE(completed);
}

TEST_F(TweenTest, YoyoComesBack) {
  image_->setColor({1, 1, 1, 0});
  DOFade(*image_, 1.0f, 1.0f)->SetEase(Ease::Linear)->SetLoops(2, LoopType::Yoyo);
  // Halfway through the second leg alpha is 0.5, whether it runs back or starts over. Only the
  // value after 2.1 seconds, 0 and not 1, proves that it came back.
  Frame(1.5);
  EXPECT_FLOAT_EQ(image_->color().a, 0.5f);
  Frame(0.6);
  EXPECT_FLOAT_EQ(image_->color().a, 0.0f);
}

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
  // Relies on Linear being the first enum value and InOutBounce the last, so a curve added outside
  // that range would go unchecked.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    auto ease = static_cast<Ease>(e);
    EXPECT_NEAR(Evaluate(ease, 0), 0, 1e-6) << e;
    EXPECT_NEAR(Evaluate(ease, 1), 1, 1e-6) << e;
    // Just before the end the curve must already be close to 1, which catches a formula that only
    // jumps there at the last instant.
    EXPECT_NEAR(Evaluate(ease, 0.999f), 1, 0.05) << e;
  }
  EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(Evaluate(Ease::InQuad, 0.5f), 0.25f);
  EXPECT_FLOAT_EQ(Evaluate(Ease::InOutCubic, 0.5f), 0.5f);
  EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0) << "back curves overshoot";
}

}  // namespace
}  // namespace engine
