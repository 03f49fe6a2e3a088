#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui_fixture.h"
#include "ui/ButtonScaleEffect.h"

namespace Runtime {
namespace {

using engine::Vector2;

class ButtonScaleEffectTest : public engine::UiTest {
 protected:
  ButtonScaleEffectTest() { effect = button->AddComponent<ButtonScaleEffect>(); }

  float scale() const { return button->transform().localScale.x; }
  engine::EventSystem& events() { return engine().eventSystem(); }

  engine::GameObject* button = Box("Button", canvas, {200, 100});
  engine::Ref<ButtonScaleEffect> effect;
};

TEST_F(ButtonScaleEffectTest, AQuickTapPlaysThePressThenTheReleaseBackToTheScaleAtCreation) {
  events().Tap({0, 0});
  EXPECT_FALSE(effect->isPointDown);
  Frame(0.1);
  EXPECT_LT(scale(), 1.0f);
  EXPECT_GT(scale(), 0.8f);
  EXPECT_FALSE(effect->tUp) << "the release waits for the press to complete";
  Frame(0.05);
  EXPECT_FLOAT_EQ(scale(), 0.8f);
  EXPECT_FALSE(effect->tDown);
  ASSERT_TRUE(effect->tUp);
  Frame(0.149);
  EXPECT_LT(scale(), 1.0f);
  Frame(0.002);
  EXPECT_FLOAT_EQ(scale(), 1.0f);
  EXPECT_FALSE(effect->tUp);
}

TEST_F(ButtonScaleEffectTest, APressDuringTheReleaseAtPointNineTakesTheScaleDifferenceInSeconds) {
  events().Tap({0, 0});
  Frame(0.15);
  ASSERT_TRUE(effect->tUp);
  // The default easing (out-quad) is halfway after 1 - sqrt(1/2) of the release.
  Frame(0.15 * (1 - std::sqrt(0.5)));
  ASSERT_NEAR(scale(), 0.9f, 1e-4);
  engine::TweenPtr release = effect->tUp;
  events().PointerDown(0, {0, 0});
  EXPECT_FALSE(release->IsActive());
  EXPECT_FALSE(release->IsComplete()) << "killed where it stood";
  EXPECT_FALSE(effect->tUp);
  EXPECT_NEAR(scale(), 0.9f, 1e-4);
  Frame(0.098);
  EXPECT_TRUE(effect->tDown);
  EXPECT_GT(scale(), 0.8f);
  Frame(0.004);
  EXPECT_FALSE(effect->tDown);
  EXPECT_FLOAT_EQ(scale(), 0.8f);
  EXPECT_FALSE(effect->tUp) << "still held: no release yet";
  events().PointerUp(0, {0, 0});
  ASSERT_TRUE(effect->tUp);
  Frame(0.151);
  EXPECT_FLOAT_EQ(scale(), 1.0f);
}

TEST_F(ButtonScaleEffectTest, TheScaleAtCreationAndThePressedScaleAreTheButtonsOwn) {
  engine::GameObject* big = Box("Big", canvas, {100, 100}, {300, 0});
  big->transform().localScale = {2, 2, 1};
  auto bigEffect = big->AddComponent<ButtonScaleEffect>();
  bigEffect->disVector3 = {1.5f, 1.5f, 1};
  bigEffect->duration = 0.3f;
  events().Tap({300, 0});
  Frame(0.3);
  EXPECT_FLOAT_EQ(big->transform().localScale.x, 1.5f);
  Frame(0.3);
  EXPECT_FLOAT_EQ(big->transform().localScale.x, 2.0f);
  EXPECT_FLOAT_EQ(big->transform().localScale.z, 1.0f);
}

TEST_F(ButtonScaleEffectTest, DisablingRestoresTheScaleAtOnceAndDropsTheTweens) {
  events().PointerDown(0, {0, 0});
  Frame(0.05);
  ASSERT_LT(scale(), 1.0f);
  effect->setEnabled(false);
  EXPECT_FLOAT_EQ(scale(), 1.0f);
  EXPECT_FALSE(effect->tDown);
  EXPECT_FALSE(effect->isPointDown);
  Frames(20, 0.05);
  EXPECT_FLOAT_EQ(scale(), 1.0f) << "no tween moves it again";
}

}  // namespace
}  // namespace Runtime
