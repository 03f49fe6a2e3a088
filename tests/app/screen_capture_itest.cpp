#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/demo_setup.h"
#include "app/run_command.h"
#include "demo_run.h"
#include "engine/image_decode.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;

std::vector<std::string> Pictures(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ScreenCapture, ABootLeavesNumberedPicturesOfEachSceneAtTheScreensSizeAndOneAtTheEnd) {
  app::DemoSetup demo;
  testsupport::TempDir dir;
  auto options = apptest::DemoRunOptions(demo, dir.path());
  options.screen = "640x360";
  options.captureDir = (dir / "shots").string();
  ASSERT_EQ(app::RunApp(options).Line(), "entered game") << testsupport::ReadFile(dir / "log.txt");

  std::vector<std::string> names = Pictures(dir / "shots");
  ASSERT_GE(names.size(), 3u);
  EXPECT_EQ(names.front().substr(0, 12), "0001-Splash.");
  EXPECT_TRUE(
      std::any_of(names.begin(), names.end(), [](auto& n) { return n.find("-Upgrade.png") != n.npos; }));
  EXPECT_NE(names.back().find("-end.png"), std::string::npos) << names.back();
  for (const std::string& name : {names.front(), names.back()}) {
    engine::DecodedImage picture = engine::DecodeImage(testsupport::ReadFile(dir / "shots" / name));
    EXPECT_EQ(picture.width, 640) << name;
    EXPECT_EQ(picture.height, 360) << name;
  }
}

}  // namespace
