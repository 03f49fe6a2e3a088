/*
 * Runs the whole demo app with a folder of pictures as its camera and checks, from inside the
 * game, which picture a camera texture shows in each frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/demo_setup.h"
#include "app/run_command.h"
#include "demo_run.h"
#include "engine/engine.h"
#include "engine/image_encode.h"
#include "engine/webcam/web_cam_texture.h"
#include "support/qr_picture.h"
#include "support/temp_dir.h"

namespace {

TEST(CameraOption, TheCameraDeliversTheFoldersPicturesToTheGame) {
  app::DemoSetup demo;
  testsupport::TempDir dir;
  std::filesystem::create_directory(dir / "camera");
  // The widths differ so that a width alone tells which picture arrived.
  for (auto [name, width] : {std::pair{"1.png", 8}, std::pair{"2.png", 12}}) {
    auto picture = testsupport::BlankPicture(width, 6);
    testsupport::WriteFile(dir / "camera" / name, engine::EncodePng(picture.rgba, width, 6, 4));
  }
  auto options = apptest::DemoRunOptions(demo, dir.path());
  options.cameraDir = (dir / "camera").string();
  std::vector<int> widths;
  options.inGame = [&] {
    engine::WebCamTexture texture(640, 480, 30);
    texture.Play();
    // Three frames for two pictures show that the folder starts again after its end: 8, 12, 8. A
    // frame without a new picture would record 0.
    for (int i = 0; i < 3; ++i) {
      engine::Engine::Get().RunFrame();
      widths.push_back(texture.didUpdateThisFrame() ? texture.width() : 0);
    }
  };
  ASSERT_EQ(app::RunApp(options).Line(), "entered game") << testsupport::ReadFile(dir / "log.txt");
  EXPECT_EQ(widths, (std::vector<int>{8, 12, 8}));
}

}  // namespace
