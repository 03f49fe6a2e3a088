/*
 * Checks that the screen, canvases, cameras and pointer hits agree on where things are. Screen
 * points count pixels from the lower left corner, while the rectangles of a canvas without a
 * camera count from the screen centre, so most tests state a position in one system and expect it
 * in the other. The canvas factor links the two: the scaler derives it from the screen size, and
 * it multiplies both sizes and positions. Changes to the screen size reach a canvas with the next
 * frame.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <array>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/graphic.h"
#include "engine/rotation.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/raycast.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

void ExpectNear(Vector2 actual, Vector2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class ViewTest : public testsupport::EngineTest {
 protected:
  Screen& screen() { return engine().screen(); }

  // Size and position are in canvas units: under a factor of 2, a child 100 wide covers 200
  // pixels.
  GameObject* Child(const char* name, GameObject* parent, Vector2 size, Vector2 position) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform().sizeDelta = size;
    object->transform().anchoredPosition = position;
    object->AddComponent<Image>();
    return object;
  }

  // A canvas scaled to a 640 x 360 design on the 1280 x 720 screen: a factor of 2.
  Canvas& ScaledCanvas() {
    GameObject* root = GameObject::Create("Canvas");
    auto canvas = root->AddComponent<Canvas>();
    auto scaler = root->AddComponent<CanvasScaler>();
    scaler->setReferenceResolution({640, 360});
    scaler->setUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    return *canvas;
  }
};

TEST_F(ViewTest, TheScreenStartsAt1280x720AndReadsRectanglesFromItsLowerLeft) {
  EXPECT_EQ(screen().width(), 1280);
  EXPECT_EQ(screen().height(), 720);
  screen().SetResolution(4, 3);
  // Mark the pixel at screen point (1, 0): the bottom row is the buffer's last.
  std::uint8_t* p = &screen().pixels()[(2 * 4 + 1) * 4];
  // The index is (2 * 4 + 1) * 4 = 36: row 2 of 0 to 2, column 1, four bytes a pixel. Only red is
  // written, so the alpha of 255 read below is what the buffer started with.
  p[0] = 200;
  EXPECT_EQ(screen().PixelAt(1, 0), (Color32{200, 0, 0, 255}));
  DecodedImage image = screen().ReadPixels(1, 0, 2, 2);
  ASSERT_EQ(image.width, 2);
  ASSERT_EQ(image.height, 2);
  // Image rows run from the top: the marked pixel is the image's lower left.
  EXPECT_EQ(image.rgba[(1 * 2 + 0) * 4], 200);
  EXPECT_EQ(image.rgba[0], 0);
  // Each rectangle breaks one rule: 3 + 2 passes the width of 4, 2 + 2 passes the height of 3, -1
  // starts outside, and a width of 0 is refused rather than giving an empty image.
  for (auto [x, y, w, h] : {std::array{3, 0, 2, 1}, {0, 2, 1, 2}, {-1, 0, 1, 1}, {0, 0, 0, 1}})
    EXPECT_THROW(screen().ReadPixels(x, y, w, h), std::out_of_range) << x << "," << y << " " << w << "x" << h;
  for (auto [w, h] : {std::array{0, 720}, {1280, -1}, {100000, 10}})
    EXPECT_THROW(screen().SetResolution(w, h), std::invalid_argument) << w << "x" << h;
  // A refused resolution leaves the one before it in force.
  EXPECT_EQ(screen().width(), 4);
}

TEST_F(ViewTest, TheScalerMatchesWidthOrHeightInLogSpace) {
  GameObject* root = GameObject::Create("Canvas");
  root->AddComponent<Canvas>();
  auto scaler = root->AddComponent<CanvasScaler>();
  scaler->setUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->setReferenceResolution({1280, 720});
  // Each factor comes from the ratios of screen to reference: 1080 / 720 = 1.5 by height, 2048 /
  // 1280 = 1.6 by width. In the third case the ratios are 2 and 1, whose midpoint in log space is
  // the square root of 2; a plain average would give 1.5. When both ratios are 1, the match value
  // makes no difference.
  struct Case {
    Vector2 screen;
    float match;
    float factor;
  } cases[] = {
      {{2340, 1080}, 1, 1.5f},               // height
      {{2048, 1536}, 0, 1.6f},               // width
      {{2560, 720}, 0.5f, std::sqrt(2.0f)},  // halfway in log space
      {{1280, 720}, 0.3f, 1},
  };
  for (const Case& c : cases) {
    scaler->setMatchWidthOrHeight(c.match);
    EXPECT_NEAR(scaler->ScaleFactorFor(c.screen), c.factor, 1e-5f) << c.screen.x << "x" << c.screen.y;
  }
  // The ratios here are 2560 / 1280 = 2 and 1080 / 720 = 1.5. Expand takes the smaller and Shrink
  // the larger, whatever match value the loop left behind.
  scaler->setScreenMatchMode(CanvasScaler::ScreenMatchMode::Expand);
  EXPECT_NEAR(scaler->ScaleFactorFor({2560, 1080}), 1.5f, 1e-6f);
  scaler->setScreenMatchMode(CanvasScaler::ScreenMatchMode::Shrink);
  EXPECT_NEAR(scaler->ScaleFactorFor({2560, 1080}), 2, 1e-6f);
  scaler->setUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
  scaler->setScaleFactor(3);
  EXPECT_EQ(scaler->ScaleFactorFor({2560, 1080}), 3);
  // The canvas has the new factor without a frame in between.
  EXPECT_EQ(root->GetComponent<Canvas>()->scaleFactor(), 3);
  EXPECT_THROW(scaler->setUiScaleMode(static_cast<CanvasScaler::ScaleMode>(7)), std::invalid_argument);
}

// Resident memory of the process, in bytes.
std::size_t ResidentBytes() {
  // The first two fields of statm are the total and the resident size, both counted in pages,
  // hence the multiplication by the page size.
  std::ifstream statm("/proc/self/statm");
  std::size_t size = 0, resident = 0;
  statm >> size >> resident;
  return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// An engine whose screen is never drawn or read (the one that replaces the app's at exit) must not
// hold its 3.5 MiB of pixels.
TEST(Screen, HoldsItsPixelsOnlyOnceDrawnOrRead) {
  constexpr int kScreens = 8;
  std::size_t before = ResidentBytes();
  std::vector<std::unique_ptr<Screen>> screens;
  for (int i = 0; i < kScreens; ++i) screens.push_back(std::make_unique<Screen>());
  // Eight screens with pixels would take about 28 MiB, far above the 4 MiB allowed here. The min
  // keeps the unsigned difference from wrapping round if memory fell below the starting figure.
  EXPECT_LT(ResidentBytes() - std::min(before, ResidentBytes()), std::size_t{4} << 20);
  // PixelAt runs before pixels(), so a single read must give opaque black on a screen that has not
  // been touched before.
  for (auto& screen : screens) {
    EXPECT_EQ(screen->PixelAt(0, 0), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(screen->pixels().size(), std::size_t{1280} * 720 * 4);
  }
  screens[0]->SetResolution(2, 1);
  EXPECT_EQ(screens[0]->PixelAt(1, 0), (Color32{0, 0, 0, 255}));
  EXPECT_EQ(screens[0]->pixels().size(), std::size_t{8});
}

TEST_F(ViewTest, AScaledCanvasCoversTheScreenAndDoublesItsRectangles) {
  Canvas& canvas = ScaledCanvas();
  EXPECT_EQ(canvas.scaleFactor(), 2);
  GameObject& root = *canvas.gameObject();
  EXPECT_EQ(root.transform().sizeDelta, (Vector2{640, 360}));
  EXPECT_EQ(root.transform().localScale, (Vector3{2, 2, 1}));
  GameObject* button = Child("Button", &root, {100, 50}, {100, 0});
  // The centre moves to x 200 and the width grows to 200, which puts the left edge at 100.
  EXPECT_EQ(WorldRect(*button), (Rect{100, -50, 200, 100}));
  // The screen follows on the next frame.
  screen().SetResolution(640, 720);
  Frame();
  // The width ratio is 640 / 640 = 1 and the height ratio 720 / 360 = 2, so the factor of 1 shows
  // that a scaler with no match value set goes by width.
  EXPECT_EQ(canvas.scaleFactor(), 1);
  EXPECT_EQ(WorldRect(*button), (Rect{50, -25, 100, 50}));
}

TEST_F(ViewTest, PointerHitsUnderAScaledCanvasLandWhereTheRectangleIsDrawn) {
  Canvas& canvas = ScaledCanvas();
  // The centre is at 640 + 2 * 100 = 840 across and 360 up. The hits below lie 5 pixels inside the
  // edges and the misses 5 pixels outside, so a small error in scale or origin shows.
  GameObject* button = Child("Button", canvas.gameObject(), {100, 50}, {100, 0});
  // The button covers screen pixels 740..940 x 310..410.
  EXPECT_EQ(RaycastScreen(engine().world(), {745, 315}), button);
  EXPECT_EQ(RaycastScreen(engine().world(), {935, 405}), button);
  EXPECT_EQ(RaycastScreen(engine().world(), {735, 360}), nullptr);
  EXPECT_EQ(RaycastScreen(engine().world(), {945, 360}), nullptr);
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*button, {840, 360}, nullptr));
  ExpectNear(canvas.WorldToScreenPoint(WorldRect(*button).center()), {840, 360});
}

TEST_F(ViewTest, AScreenPointBecomesALocalPointOfARectangleThroughItsCanvas) {
  Canvas& canvas = ScaledCanvas();
  GameObject* panel = Child("Panel", canvas.gameObject(), {200, 100}, {-100, 50});
  auto local =
      RectTransformUtility::ScreenPointToLocalPointInRectangle(*canvas.gameObject(), {1280, 0}, nullptr);
  ASSERT_TRUE(local);
  // The lower right corner is 640 pixels right of and 360 below the centre; halved by the factor,
  // that is (320, -180).
  ExpectNear(*local, {320, -180});
  // The panel's pivot is at screen (440, 460).
  local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*panel, {460, 450}, nullptr);
  ASSERT_TRUE(local);
  // The point is 20 pixels right of and 10 below the pivot, and the factor of 2 halves both.
  ExpectNear(*local, {10, -5});
}

TEST_F(ViewTest, ACameraCanvasFillsTheViewOfItsOrthographicCamera) {
  GameObject* eye = GameObject::Create("UICamera");
  auto camera = eye->AddComponent<Camera>();
  camera->setOrthographic(true);
  // The size is half the height of the view: 7.2 world units over 720 pixels make 0.01 a pixel.
  camera->setOrthographicSize(3.6f);
  // Away from the origin, a canvas that ignored its camera's position would fail the checks below.
  eye->transform().localPosition = {10, 20, -5};
  Canvas& canvas = ScaledCanvas();
  canvas.setRenderMode(RenderMode::ScreenSpaceCamera);
  canvas.setWorldCamera(camera.get());
  GameObject* button = Child("Button", canvas.gameObject(), {100, 50}, {100, 0});
  // One canvas unit: two pixels, 0.02 world units.
  EXPECT_NEAR(canvas.gameObject()->transform().localScale.x, 0.02f, 1e-6f);
  Rect world = WorldRect(*button);
  // The world rectangle has no depth, so z is taken from the canvas.
  Vector3 center{world.center().x, world.center().y, canvas.gameObject()->transform().localPosition.z};
  ExpectNear(RectTransformUtility::WorldToScreenPoint(camera.get(), center), {840, 360});
  EXPECT_EQ(RaycastScreen(engine().world(), {745, 315}), button);
  EXPECT_EQ(RaycastScreen(engine().world(), {735, 315}), nullptr);
  auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*button, {860, 370}, camera.get());
  ASSERT_TRUE(local);
  ExpectNear(*local, {10, 5});
}

TEST_F(ViewTest, ThePerspectiveCameraProjectsAndCastsRaysThroughTheScreen) {
  GameObject* eye = GameObject::Create("Main Camera");
  auto camera = eye->AddComponent<Camera>();
  // Half of 90 degrees has a tangent of 1, so half the height of the view equals the depth.
  camera->setFieldOfView(90);
  EXPECT_NEAR(camera->aspect(), 1280.0f / 720, 1e-6f);
  // At depth 10 the view is 20 units high: 36 pixels a unit.
  ExpectNear(camera->WorldToScreenPoint({5, -2, 10}), {640 + 180, 360 - 72, 10});
  // This is the point just projected, so the ray through it must lead back to where it came from.
  // Dividing 10 by direction.z stretches the ray to depth 10 whatever the length of its direction.
  Ray ray = camera->ScreenPointToRay({820, 288, 0});
  ExpectNear(ray.origin + ray.direction * (10 / ray.direction.z), {5, -2, 10});
  // A positive turn about x tips the view down, and one about y swings it to the right.
  eye->transform().localEulerAngles = {90, 0, 0};
  ExpectNear(camera->forward(), {0, -1, 0});
  ExpectNear(camera->up(), {0, 0, 1});
  eye->transform().localEulerAngles = {0, 90, 0};
  ExpectNear(camera->forward(), {1, 0, 0});
  ExpectNear(camera->right(), {0, 0, -1});
}

TEST_F(ViewTest, TheMainCameraIsTheEnabledOneTaggedMain) {
  EXPECT_EQ(Camera::main(), nullptr);
  auto other = GameObject::Create("Other")->AddComponent<Camera>();
  auto named = GameObject::Create("Main Camera")->AddComponent<Camera>();
  // Without a tagged camera the object's name decides; the camera on "Other" was made first and is
  // still passed over.
  EXPECT_EQ(Camera::main(), named.get());
  GameObject* tagged = GameObject::Create("Eye");
  tagged->setTag("MainCamera");
  auto main = tagged->AddComponent<Camera>();
  // The tag wins over the name, although the named camera is older.
  EXPECT_EQ(Camera::main(), main.get());
  main->setEnabled(false);
  EXPECT_EQ(Camera::main(), named.get());
  // Three cameras exist, but the disabled one is not listed.
  EXPECT_EQ(Camera::allCameras().size(), 2u);
}

}  // namespace
}  // namespace engine
