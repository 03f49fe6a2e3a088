#include <gtest/gtest.h>

#include <string>

#include "boot/ScreenClickEffect.h"
#include "engine/bundle_writer.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "resources/AssetBundleLoader.h"
#include "resources/AssetBundleManager.h"
#include "resources/bundle_fixture.h"
#include "support/temp_dir.h"

namespace Runtime {
namespace {

using engine::GameObject;
using engine::Vector2;

class ScreenClickEffectTest : public testbundles::BundleTest {
 protected:
  ScreenClickEffectTest() {
    canvas->transform().sizeDelta = {1280, 720};
    effect = GameObject::Create("AppMain")->AddComponent<ScreenClickEffect>();
  }

  // Ships "common_prefabs.unity3d" with the effect's template.
  void ShipEffectBundle() {
    engine::BundleWriter writer("common_prefabs.unity3d");
    writer.Add("fx_zazedad.json", engine::AssetKind::Template,
               R"({"name": "fx_zazedad", "active": false, "sizeDelta": [64, 64]})");
    testsupport::WriteFile(shipped_ / "common_prefabs.unity3d", writer.Write());
  }
  // Ships it and loads it.
  void LoadEffectBundle() {
    ShipEffectBundle();
    auto bundle = AssetBundleManager::LoadAssetBundle("common_prefabs.unity3d");
    ASSERT_TRUE(Completes(*bundle));
  }

  void TapAndFrame(Vector2 where, double dt = 1.0 / 60) {
    engine().eventSystem().Tap(where);
    Frame(dt);
  }

  int Effects() const {
    int count = 0;
    for (auto& child : canvas->children()) count += child->name() == "fx_zazedad" && !child->destroyed();
    return count;
  }

  GameObject* canvas = GameObject::Create("Canvas");
  engine::Ref<ScreenClickEffect> effect;
};

TEST_F(ScreenClickEffectTest, SixTapsWithinTheBusyTimeFillThePoolAndAddAThrowAwayCopy) {
  LoadEffectBundle();
  for (int i = 0; i < 6; ++i) TapAndFrame({10.0f * i, 0}, 0.1);
  EXPECT_EQ(Effects(), 6);
  for (int slot = 0; slot < ScreenClickEffect::max; ++slot) {
    ASSERT_TRUE(effect->mEGoList[slot]);
    EXPECT_FALSE(effect->mEReady[slot]);
    EXPECT_EQ(effect->mEGoList[slot]->transform().anchoredPosition, (Vector2{10.0f * slot, 0}));
  }
  GameObject* spare = canvas->children().back().get();
  EXPECT_EQ(spare->transform().anchoredPosition, (Vector2{50, 0}));
  EXPECT_TRUE(spare->activeSelf());
  engine::Ref<GameObject> held(spare);
  Frame(1.39);
  EXPECT_TRUE(held);
  Frame(0.12);
  EXPECT_FALSE(held) << "destroyed 1.5 seconds after it was made";
  EXPECT_EQ(Effects(), 5);
}

TEST_F(ScreenClickEffectTest, ATapOnceTheBusyTimeHasPassedReusesSlotZero) {
  LoadEffectBundle();
  TapAndFrame({0, 0});
  engine::Ref<GameObject> first = effect->mEGoList[0];
  Frame(1.49);
  EXPECT_TRUE(first->activeSelf());
  Frame(0.02);
  EXPECT_TRUE(effect->mEReady[0]);
  EXPECT_FALSE(first->activeSelf()) << "put away when freed";
  TapAndFrame({200, 100});
  EXPECT_EQ(effect->mEGoList[0], first);
  EXPECT_TRUE(first->activeSelf());
  EXPECT_EQ(first->transform().anchoredPosition, (Vector2{200, 100}));
  EXPECT_FALSE(effect->mEGoList[1]);
  EXPECT_EQ(Effects(), 1);
}

TEST_F(ScreenClickEffectTest, WhileTheBundleIsNotLoadedTapsDoNothingAndTheTemplateIsLookedUpAgainAtEachTap) {
  ShipEffectBundle();
  TapAndFrame({0, 0});  // starts the bundle's load
  EXPECT_EQ(Effects(), 0);
  ASSERT_TRUE(SettleUntil([&] { return static_cast<bool>(effect->effectGo()); }));
  TapAndFrame({0, 0});
  EXPECT_EQ(Effects(), 1);
}

TEST_F(ScreenClickEffectTest, WithoutACanvasNothingIsPlacedUntilOneIsThere) {
  LoadEffectBundle();
  canvas->setName("Other");
  TapAndFrame({0, 0});
  EXPECT_FALSE(effect->mEGoList[0]);
  EXPECT_FALSE(engine().world().Find("fx_zazedad"));
  canvas->setName("Canvas");
  TapAndFrame({0, 0});
  EXPECT_EQ(Effects(), 1);
}

TEST_F(ScreenClickEffectTest, ACopyGoneWithItsCanvasIsMadeAgainUnderTheNewOne) {
  LoadEffectBundle();
  TapAndFrame({0, 0});
  engine::DestroyImmediate(canvas);
  canvas = GameObject::Create("Canvas");
  TapAndFrame({0, 0});
  EXPECT_EQ(Effects(), 1);
  EXPECT_EQ(effect->mEGoList[0]->parent().get(), canvas);
}

// A 2560 x 1440 screen under a canvas at scale 2 (1280 x 720 canvas units), seen as an overlay or
// through a camera away from the world's origin: a screen point lands at the canvas's point under
// it, and so does a press aimed at a point of the canvas.
TEST_F(ScreenClickEffectTest, AnEffectLandsAtTheCanvasPointUnderTheScreenPointThroughTheCanvasCamera) {
  LoadEffectBundle();
  engine().screen().SetResolution(2560, 1440);
  auto* view = canvas->AddComponent<engine::Canvas>().get();
  view->setScaleFactor(2);
  for (bool throughCamera : {false, true}) {
    SCOPED_TRACE(throughCamera ? "through a camera" : "overlay");
    if (throughCamera) {
      auto* camera = GameObject::Create("Main Camera")->AddComponent<engine::Camera>().get();
      camera->transform().localPosition = {30, -20, -50};
      view->setWorldCamera(camera);
      view->setRenderMode(engine::RenderMode::ScreenSpaceCamera);
    }
    Frame(2 * ScreenClickEffect::kBusySeconds);  // the canvas follows; earlier copies are freed
    effect->PlayEffect({1280, 720});
    EXPECT_EQ(effect->mEGoList[0]->transform().anchoredPosition, (Vector2{0, 0})) << "the screen's centre";
    effect->PlayEffect({1280 + 200, 720 - 100});
    Vector2 placed = effect->mEGoList[1]->transform().anchoredPosition;
    EXPECT_NEAR(placed.x, 100, 1e-3f);
    EXPECT_NEAR(placed.y, -50, 1e-3f);
    // A press aimed at the canvas point (300, 150), in the canvas's world.
    engine::WorldFrame frame = engine::WorldFrameOf(*canvas);
    TapAndFrame({frame.origin.x + 300 * frame.scale.x, frame.origin.y + 150 * frame.scale.y});
    placed = effect->mEGoList[2]->transform().anchoredPosition;
    EXPECT_NEAR(placed.x, 300, 1e-3f);
    EXPECT_NEAR(placed.y, 150, 1e-3f);
  }
}

}  // namespace
}  // namespace Runtime
