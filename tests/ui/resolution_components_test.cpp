/*
 * Runs the components that fit a scene to the screen's aspect ratio on three screens, and tests
 * Billboard on its own. Each row of kScreens pairs a screen size with the numbers expected from
 * it, and the parameterized tests run once per row. The resolution has to be set before the
 * components are added, because they work out their values when they start or, for a background,
 * when they are created. Canvas and camera values are therefore read after frames have run, a
 * background's right after AddComponent.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/camera.h"
#include "engine/log.h"
#include "engine/rotation.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "support/engine_fixture.h"
#include "ui/BackgroundResolution.h"
#include "ui/Billboard.h"
#include "ui/CameraResolution.h"
#include "ui/CanvasResolution.h"
#include "ui/ResolutionConfig.h"

namespace {

using engine::GameObject;
using engine::Vector2;

// The log lines show this as 1.7777, slightly less than 1280 / 720 = 1.777778. A screen of exactly
// 16:9 therefore counts as wider than the design.
constexpr float kDesign = ResolutionConfig::DefaultAspectRatio;

// A screen and what the scene's adapters make of it.
struct Screen {
  const char* name;
  int width, height;
  float match;        // a screen-space canvas's match factor
  // Matching the height gives 1080 / 720 = 1.5, and matching the width gives 2048 / 1280 = 1.6.
  float scaleFactor;  // that canvas's scale factor once its scaler has followed the screen
  // On a narrower screen the angle widens to keep the design's horizontal view. For 4:3, tan(30) x
  // 1.7777 / 1.3333 is about 0.7698, whose arctangent doubled is about 75.18 degrees.
  float fov;          // a 60-degree main camera's field of view, taken by every camera
  // A wider screen stretches the width alone, 1280 x 2.166667 / 1.777778 = 1560. A narrower one
  // enlarges both sides by 1.7777 / 1.3333, to about 1706.6 x 960.
  Vector2 cover;      // a design-sized background's size
  const char* line;   // the background's log line
};

// The rows are one screen wider than the design, one narrower, and one at the boundary, which must
// take the wider screen's branch and still leave the background at its design size.
const Screen kScreens[] = {
    {"2340x1080",
     2340,
     1080,
     1,
     1.5f,
     60,
     {1280 * (2340.0f / 1080.0f) / (1280.0f / 720.0f), 720},
     "screenAspectRatio 2.166667 uiAspectRatio 1.7777 backgroundAspectRatio 1.777778"},
    {"2048x1536",
     2048,
     1536,
     0,
     1.6f,
     75.17575f,
     {1280 * kDesign / (2048.0f / 1536.0f), 720 * kDesign / (2048.0f / 1536.0f)},
     "screenAspectRatio 1.333333 uiAspectRatio 1.7777 backgroundAspectRatio 1.777778"},
    {"1920x1080, exactly 16:9",
     1920,
     1080,
     1,
     1.5f,
     60,
     {1280, 720},
     "screenAspectRatio 1.777778 uiAspectRatio 1.7777 backgroundAspectRatio 1.777778"},
};

class ResolutionComponentsTest : public testsupport::EngineTest,
                                 public ::testing::WithParamInterface<Screen> {
 protected:
  // A canvas root with a scaler left at its defaults (a constant pixel size, matching the width).
  engine::CanvasScaler* ScaledCanvas(const char* name, engine::RenderMode mode) {
    GameObject* root = GameObject::Create(name);
    root->AddComponent<engine::Canvas>()->setRenderMode(mode);
    return root->AddComponent<engine::CanvasScaler>().get();
  }
  engine::Camera* CameraOf(const char* name, float fov) {
    engine::Camera* camera = GameObject::Create(name)->AddComponent<engine::Camera>().get();
    camera->setFieldOfView(fov);
    return camera;
  }
};

TEST_P(ResolutionComponentsTest, TheSceneAdaptsToTheScreenWhenItsAdaptersStart) {
  const Screen& screen = GetParam();
  engine().screen().SetResolution(screen.width, screen.height);
  engine::CanvasScaler* overlay = ScaledCanvas("Canvas", engine::RenderMode::ScreenSpaceOverlay);
  engine::CanvasScaler* world = ScaledCanvas("World", engine::RenderMode::WorldSpace);
  engine::Camera* main = CameraOf("Main Camera", 60);
  // It starts at 40, so it can equal the main camera's angle below only by having been given it.
  engine::Camera* other = CameraOf("Other Camera", 40);
  GameObject* adapters = GameObject::Create("Adapters");
  adapters->AddComponent<CanvasResolution>();
  adapters->AddComponent<CameraResolution>();
  // The adapters change the scalers when they start, and a canvas's scale factor is right only
  // after its scaler has run with the new settings.
  Frames(2);

  EXPECT_EQ(overlay->matchWidthOrHeight(), screen.match);
  // The 2048x1536 row tells the two apart: there the overlay canvas gets 0 and this one still gets
  // 1.
  EXPECT_EQ(world->matchWidthOrHeight(), 1.0f) << "a world-space canvas always matches height";
  for (auto* scaler : {overlay, world}) {
    EXPECT_EQ(scaler->uiScaleMode(), engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(scaler->referenceResolution(), ResolutionConfig::DesignResolution);
  }
  EXPECT_NEAR(overlay->gameObject()->GetComponent<engine::Canvas>()->scaleFactor(), screen.scaleFactor,
              1e-4f);
  EXPECT_NEAR(main->fieldOfView(), screen.fov, 1e-3f);
  EXPECT_EQ(other->fieldOfView(), main->fieldOfView()) << "every camera takes the main camera's";
}

TEST_P(ResolutionComponentsTest, ABackgroundCoversTheScreenWhenItIsCreated) {
  const Screen& screen = GetParam();
  engine().screen().SetResolution(screen.width, screen.height);
  // The parent has the design size, so the stretched child starts at the same 1280 x 720 as the
  // sized one and both can share one expectation.
  GameObject* design = GameObject::Create("Design");
  design->transform().sizeDelta = ResolutionConfig::DesignResolution;
  GameObject* sized = GameObject::Create("Sized", design);
  sized->transform().sizeDelta = ResolutionConfig::DesignResolution;
  GameObject* stretched = GameObject::Create("Stretched", design);
  stretched->transform().anchorMin = {0, 0};
  stretched->transform().anchorMax = {1, 1};
  for (GameObject* background : {sized, stretched}) {
    SCOPED_TRACE(background->name());
    engine::LogCapture log;
    // The log line is written and the size set inside this call, so the capture has to be open
    // before it and no frame is needed.
    background->AddComponent<BackgroundResolution>();
    EXPECT_TRUE(log.Contains(screen.line));
    // The resulting rectangle is compared, not sizeDelta, which for stretched anchors is just the
    // difference from the parent's size.
    engine::Rect rect = engine::WorldFrameOf(*background).rect;
    EXPECT_NEAR(rect.width, screen.cover.x, 0.01f);
    EXPECT_NEAR(rect.height, screen.cover.y, 0.01f);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ResolutionComponentsTest, ::testing::ValuesIn(kScreens),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, which rules
                           // out the name field with its comma, spaces and colon.
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

class BillboardTest : public testsupport::EngineTest {};

TEST_F(BillboardTest, EachFrameTheObjectLooksAlongTheMainCamerasForwardWithItsUp) {
  engine::Camera* camera = GameObject::Create("Main Camera")->AddComponent<engine::Camera>().get();
  camera->transform().localEulerAngles = {20, 35, 10};
  GameObject* sign = GameObject::Create("Sign");
  // The sign starts turned away, so a billboard that did nothing would fail.
  sign->transform().localEulerAngles = {0, 180, 0};
  auto billboard = sign->AddComponent<Billboard>();
  // Different Euler angles can describe the same turn, so the turned axes are compared and not the
  // angles. Forward and up together settle the whole rotation.
  auto expectFacing = [&] {
    const engine::Vector3 angles = sign->transform().localEulerAngles;
    for (auto [axis, seen] : {std::pair{engine::Vector3{0, 0, 1}, camera->forward()},
                              std::pair{engine::Vector3{0, 1, 0}, camera->up()}}) {
      const engine::Vector3 turned = engine::RotateByEuler(angles, axis);
      EXPECT_NEAR(turned.x, seen.x, 1e-5f);
      EXPECT_NEAR(turned.y, seen.y, 1e-5f);
      EXPECT_NEAR(turned.z, seen.z, 1e-5f);
    }
  };
  Frame();
  EXPECT_EQ(billboard->camera.get(), camera);
  expectFacing();
  // A second direction shows that the sign follows the camera after the start as well.
  camera->transform().localEulerAngles = {-15, 90, 0};
  Frame();
  expectFacing();
}

TEST_F(BillboardTest, WithoutAMainCameraTheObjectKeepsItsTurn) {
  GameObject* sign = GameObject::Create("Sign");
  sign->transform().localEulerAngles = {0, 180, 0};
  sign->AddComponent<Billboard>();
  Frame();
  // This camera appears after the billboard's first frame, so it comes too late to be picked up
  // and the sign keeps its 180 degrees.
  GameObject::Create("Main Camera")->AddComponent<engine::Camera>()->transform().localEulerAngles = {0, 45,
                                                                                                     0};
  Frame();
  EXPECT_EQ(sign->transform().localEulerAngles, (engine::Vector3{0, 180, 0}))
      << "the camera is taken at the start";
}

}  // namespace
