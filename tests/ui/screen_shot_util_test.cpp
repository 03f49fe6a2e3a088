#include "ui/ScreenShotUtil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/image_decode.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

namespace {

using Runtime::ScreenShotUtil;

// A 1280 x 720 screen under a canvas at scale 2 (640 x 360 canvas units), with a 100 x 50
// rectangle at its centre. The screen is red left of its middle and blue right of it, with green
// added above its middle, so the capture's corners tell its orientation; the renderer is off, so
// the screen keeps what the test painted.
class ScreenShotUtilTest : public testsupport::EngineTest {
 protected:
  ScreenShotUtilTest() {
    engine().renderer().setEnabled(false);
    canvas->setScaleFactor(2);
    rect->transform().sizeDelta = {100, 50};
    auto& screen = engine().screen();
    for (int row = 0; row < screen.height(); ++row)  // rows from the top
      for (int x = 0; x < screen.width(); ++x) {
        std::uint8_t* pixel = &screen.pixels()[(static_cast<std::size_t>(row) * screen.width() + x) * 4];
        pixel[0] = x < screen.width() / 2 ? 255 : 0;
        pixel[1] = row < screen.height() / 2 ? 255 : 0;
        pixel[2] = x < screen.width() / 2 ? 0 : 255;
        pixel[3] = 255;
      }
    Frame();  // the canvas takes the screen's size
  }

  engine::RoutineHandle Capture(engine::GameObject* target) {
    return runner->StartCoroutine(ScreenShotUtil::ScreenCaptureByUI(target, path.string()));
  }

  // Seen through a camera rather than as an overlay.
  void ThroughACamera() {
    auto* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>().get();
    camera->transform().localPosition = {30, -20, -50};
    canvas->setWorldCamera(camera);
    canvas->setRenderMode(engine::RenderMode::ScreenSpaceCamera);
    Frame();
  }

  engine::GameObject* root = engine::GameObject::Create("Canvas");
  engine::Canvas* canvas = root->AddComponent<engine::Canvas>().get();
  engine::GameObject* rect = engine::GameObject::Create("Share", root);
  engine::Component* runner = engine::GameObject::Create("Runner")->AddComponent<engine::Component>().get();
  std::filesystem::path path = dir_ / "share.jpg";
};

struct Colour {
  int r, g, b;
};

void ExpectColour(const engine::DecodedImage& picture, int x, int y, Colour expected) {
  const std::uint8_t* at = &picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4];
  SCOPED_TRACE("at " + std::to_string(x) + ", " + std::to_string(y));
  EXPECT_NEAR(at[0], expected.r, 40);
  EXPECT_NEAR(at[1], expected.g, 40);
  EXPECT_NEAR(at[2], expected.b, 40);
}

TEST_F(ScreenShotUtilTest, ACaptureAtScaleTwoIsAJpegOfTwiceTheRectanglesSizeReplacingAnOlderFile) {
  for (bool camera : {false, true}) {
    SCOPED_TRACE(camera ? "through a camera" : "overlay");
    if (camera) ThroughACamera();
    testsupport::WriteFile(path, "an older capture");
    engine::LogCapture log;
    auto capture = Capture(rect);
    EXPECT_FALSE(capture.IsDone());
    EXPECT_EQ(testsupport::ReadFile(path), "an older capture");  // the frame is not drawn yet
    Frame();
    EXPECT_TRUE(capture.IsDone());
    EXPECT_TRUE(log.Contains("ScreenCaptureByUI, factor:2, x:540, y:310, w:200, h:100"));
    auto picture = engine::DecodeImage(testsupport::ReadFile(path));
    ASSERT_EQ(picture.width, 200);
    ASSERT_EQ(picture.height, 100);
    ExpectColour(picture, 20, 20, {255, 255, 0});   // upper left: red and green
    ExpectColour(picture, 180, 20, {0, 255, 255});  // upper right: blue and green
    ExpectColour(picture, 20, 80, {255, 0, 0});     // lower left: red
    ExpectColour(picture, 180, 80, {0, 0, 255});    // lower right: blue
  }
}

TEST_F(ScreenShotUtilTest, ARectanglePartlyOffTheScreenIsBlackThere) {
  rect->transform().anchoredPosition = {-300, 0};  // its left 30 units (60 pixels) leave the screen
  Capture(rect);
  Frame();
  auto picture = engine::DecodeImage(testsupport::ReadFile(path));
  ASSERT_EQ(picture.width, 200);
  ExpectColour(picture, 10, 80, {0, 0, 0});     // off the screen
  ExpectColour(picture, 190, 80, {255, 0, 0});  // on it: red
}

TEST_F(ScreenShotUtilTest, WhatCannotBeCapturedIsLoggedAndSavesNothing) {
  struct Case {
    const char* name;
    std::function<engine::GameObject*()> target;
    const char* why;
  };
  for (const Case& c : {
           Case{"no canvas", [] { return engine::GameObject::Create("Loose"); }, "no canvas above Loose"},
           Case{"off screen",
                [this] {
                  rect->transform().anchoredPosition = {2000, 0};
                  return rect;
                },
                "off the screen"},
           Case{"empty",
                [this] {
                  rect->transform().sizeDelta = {0, 10};
                  return rect;
                },
                "covers no pixel"},
       }) {
    engine::LogCapture log;
    auto capture = Capture(c.target());
    Frame();
    EXPECT_TRUE(capture.IsDone()) << c.name;
    EXPECT_TRUE(log.Contains(c.why)) << c.name;
    EXPECT_FALSE(std::filesystem::exists(path)) << c.name;
  }
}

TEST_F(ScreenShotUtilTest, ARectangleGoneBeforeTheFramesEndIsLogged) {
  engine::LogCapture log;
  auto capture = Capture(rect);
  engine::DestroyImmediate(rect);
  Frame();
  EXPECT_TRUE(capture.IsDone());
  EXPECT_TRUE(log.Contains("the rectangle is gone"));
}

TEST_F(ScreenShotUtilTest, AFileThatCannotBeWrittenIsLogged) {
  path = dir_ / "missing" / "share.jpg";
  engine::LogCapture log;
  auto capture = Capture(rect);
  Frame();
  EXPECT_TRUE(capture.IsDone());
  EXPECT_TRUE(log.Contains("cannot write"));
}

}  // namespace
