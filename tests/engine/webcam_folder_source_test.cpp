#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/image_encode.h"
#include "engine/log.h"
#include "engine/webcam/folder_frame_source.h"
#include "support/qr_picture.h"
#include "support/temp_dir.h"

namespace engine {
namespace {

class FolderFrameSourceTest : public ::testing::Test {
 protected:
  // A picture whose first pixel's red says which it is.
  void Write(const std::string& name, int width, int height, std::uint8_t mark, bool jpeg = false) {
    auto picture = testsupport::BlankPicture(width, height);
    picture.rgba[0] = mark;
    testsupport::WriteFile(dir_ / name, jpeg ? EncodeJpeg(picture.rgba, width, height, 4, 100)
                                             : EncodePng(picture.rgba, width, height, 4));
  }

  std::vector<std::string> Deliveries(FolderFrameSource& source, int count) {
    std::vector<std::string> seen;
    for (int i = 0; i < count; ++i) {
      auto frame = source.TakeFrame();
      seen.push_back(frame ? std::to_string(frame->rgba[0]) + "@" + std::to_string(frame->width) + "x" +
                                 std::to_string(frame->height)
                           : "none");
    }
    return seen;
  }

  testsupport::TempDir dir_;
};

TEST_F(FolderFrameSourceTest, DeliversThePicturesInNameOrderAtTheirOwnSizesAndStartsOver) {
  Write("b.png", 3, 2, 2);
  Write("a.png", 5, 4, 1);
  Write("c.PNG", 1, 1, 3);
  testsupport::WriteFile(dir_ / "notes.txt", "not a picture");
  std::filesystem::create_directory(dir_ / "d.png");
  FolderFrameSource source(dir_.path());
  source.Start(CameraRequest{640, 480, 30});
  EXPECT_EQ(Deliveries(source, 4), (std::vector<std::string>{"1@5x4", "2@3x2", "3@1x1", "1@5x4"}));
}

TEST_F(FolderFrameSourceTest, ReadsJpegPictures) {
  Write("one.jpg", 16, 8, 0, true);
  Write("two.jpeg", 8, 16, 0, true);
  FolderFrameSource source(dir_.path());
  source.Start({});
  auto seen = Deliveries(source, 2);
  EXPECT_EQ(seen[0].substr(seen[0].find('@')), "@16x8");
  EXPECT_EQ(seen[1].substr(seen[1].find('@')), "@8x16");
}

TEST_F(FolderFrameSourceTest, ABrokenPictureIsSaidOnceAndSkipped) {
  Write("a.png", 2, 2, 1);
  testsupport::WriteFile(dir_ / "b.png", "not really a png");
  LogCapture log;
  FolderFrameSource source(dir_.path());
  source.Start({});
  EXPECT_EQ(Deliveries(source, 4), (std::vector<std::string>{"1@2x2", "none", "1@2x2", "none"}));
  ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
  EXPECT_NE(log.Texts(LogLevel::Error)[0].find("b.png skipped: not a readable image"), std::string::npos);
}

TEST_F(FolderFrameSourceTest, AnEmptyOrMissingFolderDeliversNothingAndSaysSo) {
  for (auto folder : {dir_.path(), dir_ / "missing"}) {
    LogCapture log;
    FolderFrameSource source(folder);
    source.Start({});
    EXPECT_EQ(Deliveries(source, 2), (std::vector<std::string>{"none", "none"}));
    EXPECT_TRUE(log.Contains("holds no PNG or JPEG picture")) << folder;
  }
}

TEST_F(FolderFrameSourceTest, AStoppedSourceDeliversNothing) {
  Write("a.png", 2, 2, 1);
  FolderFrameSource source(dir_.path());
  source.Start({});
  source.Stop();
  EXPECT_EQ(Deliveries(source, 1), (std::vector<std::string>{"none"}));
}

}  // namespace
}  // namespace engine
