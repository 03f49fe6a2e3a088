#include <gtest/gtest.h>

#include <memory>

#include "engine/engine.h"
#include "engine/webcam/web_cam_texture.h"
#include "support/engine_fixture.h"
#include "support/fed_camera.h"
#include "support/qr_picture.h"

namespace engine {
namespace {

class WebCamTextureTest : public testsupport::EngineTest {
 protected:
  WebCamTextureTest() { engine().app().setCameraSource(camera); }

  static CameraFrame Picture(int width, int height, std::uint8_t shade, int rotation = 0,
                             bool mirrored = false) {
    auto picture = testsupport::BlankPicture(width, height);
    for (std::size_t i = 0; i < picture.rgba.size(); i += 4) picture.rgba[i] = shade;
    return CameraFrame{width, height, picture.rgba, rotation, mirrored};
  }

  std::shared_ptr<testsupport::FedCamera> camera = std::make_shared<testsupport::FedCamera>();
};

TEST_F(WebCamTextureTest, PlayingStartsTheDeviceWithTheRequestAndStoppingStopsIt) {
  WebCamTexture texture(320, 240, 30);
  EXPECT_FALSE(texture.isPlaying());
  texture.Play();
  EXPECT_TRUE(texture.isPlaying());
  EXPECT_TRUE(camera->started);
  EXPECT_EQ(camera->lastRequest.width, 320);
  EXPECT_EQ(camera->lastRequest.height, 240);
  EXPECT_EQ(camera->lastRequest.fps, 30);
  texture.Stop();
  EXPECT_FALSE(camera->started);
  EXPECT_FALSE(texture.isPlaying());
}

TEST_F(WebCamTextureTest, UntilTheFirstPictureItIsBlackAtTheRequestedSize) {
  WebCamTexture texture(4, 2, 60);
  texture.Play();
  Frame();
  EXPECT_FALSE(texture.didUpdateThisFrame());
  EXPECT_EQ(texture.width(), 4);
  EXPECT_EQ(texture.height(), 2);
  EXPECT_EQ(texture.GetPixels32(), std::vector<Color32>(8, Color32{}));
}

TEST_F(WebCamTextureTest, APictureCountsAsNewOnlyInTheFrameItArrives) {
  WebCamTexture texture(4, 4, 60);
  texture.Play();
  camera->Feed(Picture(4, 4, 10));
  Frame();
  EXPECT_TRUE(texture.didUpdateThisFrame());
  EXPECT_EQ(texture.GetPixels32()[0], (Color32{10, 255, 255, 255}));
  Frame();
  EXPECT_FALSE(texture.didUpdateThisFrame());
  camera->Feed(Picture(4, 4, 20));
  camera->Feed(Picture(4, 4, 30));
  Frame();
  EXPECT_TRUE(texture.didUpdateThisFrame());
  EXPECT_EQ(texture.GetPixels32()[0].r, 20);  // one picture per frame
  EXPECT_EQ(camera->waiting(), 1u);
}

TEST_F(WebCamTextureTest, TheSizeAndTheDevicesHoldFollowTheDeliveredPicture) {
  WebCamTexture texture(640, 480, 60);
  texture.Play();
  camera->Feed(Picture(3, 5, 1, 90, true));
  Frame();
  EXPECT_EQ(texture.width(), 3);
  EXPECT_EQ(texture.height(), 5);
  EXPECT_EQ(texture.videoRotationAngle(), 90);
  EXPECT_TRUE(texture.videoVerticallyMirrored());
  std::vector<Color32> colors(1);
  texture.GetPixels32(colors);
  EXPECT_EQ(colors.size(), 15u);
}

TEST_F(WebCamTextureTest, ABrokenPictureIsDroppedAndTheLastWholeOneStays) {
  WebCamTexture texture(2, 2, 60);
  texture.Play();
  camera->Feed(Picture(2, 2, 7));
  Frame();
  EXPECT_TRUE(texture.didUpdateThisFrame());
  camera->Feed(CameraFrame{2, 2, std::vector<std::uint8_t>(3), 0, false});
  camera->Feed(CameraFrame{-1, 2, {}, 0, false});
  for (int i = 0; i < 2; ++i) {
    Frame();
    EXPECT_FALSE(texture.didUpdateThisFrame());
  }
  EXPECT_EQ(camera->waiting(), 0u);
  EXPECT_EQ(texture.width(), 2);
  EXPECT_EQ(texture.GetPixels32()[0].r, 7);
}

TEST_F(WebCamTextureTest, AStoppedTextureOrOneWithoutADeviceTakesNothing) {
  WebCamTexture texture(2, 2, 60);
  texture.Play();
  texture.Stop();
  camera->Feed(Picture(2, 2, 7));
  Frame();
  EXPECT_FALSE(texture.didUpdateThisFrame());
  EXPECT_EQ(camera->waiting(), 1u);

  engine().app().setCameraSource(nullptr);
  WebCamTexture alone(2, 2, 60);
  alone.Play();
  Frame();
  EXPECT_FALSE(alone.isPlaying());
  EXPECT_FALSE(alone.didUpdateThisFrame());
}

TEST_F(WebCamTextureTest, ATextureStopsItsDeviceWhenItGoes) {
  {
    WebCamTexture texture(2, 2, 60);
    texture.Play();
  }
  EXPECT_FALSE(camera->started);
  EXPECT_EQ(camera->stops, 1);
}

}  // namespace
}  // namespace engine
