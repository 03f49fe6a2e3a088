/*
 * Feeds pictures from a fake camera to the scanner and checks what it shows, decodes and reports.
 * A frame on the main thread hands a picture to a reader that decodes alongside, and the two sides
 * meet on the atomics canScan and isCompleted, which the tests wait on instead of sleeping. A text
 * the reader finds goes to onScanCompleted in a later Frame. Tests that must hold a decode open
 * use the scripted decoder: AwaitCalls shows that the decode has begun, and Answer then lets it
 * finish.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/raw_image.h"
#include "scripted_decoder.h"
#include "support/engine_fixture.h"
#include "support/fed_camera.h"
#include "support/qr_picture.h"
#include "ui/EasyWebCamTexture.h"

namespace {

using Runtime::EasyWebCamTexture;
using ::testing::ElementsAre;
using Reports = std::vector<std::optional<std::string>>;

class EasyWebCamTextureTest : public testsupport::EngineTest {
 protected:
  EasyWebCamTextureTest() {
    // The camera source has to be in place before a scanner starts, and the rectangle's 100 x 80
    // becomes the size requested from the camera.
    engine().app().setCameraSource(camera);
    object->transform().sizeDelta = {100, 80};
    image = object->AddComponent<engine::RawImage>().get();
  }

  // Adds the scanner and runs its start-up (a frame's end, then the next one's).
  EasyWebCamTexture* AddScanner(bool scripted = false) {
    auto* added = object->AddComponent<EasyWebCamTexture>().get();
    // Set before the frames below, so that the start-up already finds the scripted decoder.
    if (scripted) added->decoderFactory = decoder.Factory();
    added->onScanCompleted = [this](const std::optional<std::string>& text) { reports.push_back(text); };
    Frames(2);
    return added;
  }

  // A blank frame whose first pixel's red tells it apart.
  static engine::DecodedImage Marked(int width, int height, std::uint8_t red) {
    auto picture = testsupport::BlankPicture(width, height);
    // This is the red byte of the first pixel. The scripted decoder lists it with the size, so
    // Marked(100, 80, 3) shows up as "100x80 r3".
    picture.rgba[0] = red;
    return picture;
  }

  // Waits until the reader has given the buffer back, or published a text.
  static void AwaitReader(const EasyWebCamTexture& scanner) { scanner.canScan().wait(1); }

  std::shared_ptr<testsupport::FedCamera> camera = std::make_shared<testsupport::FedCamera>();
  engine::GameObject* object = engine::GameObject::Create("Scanner");
  engine::RawImage* image = nullptr;
  uitest::ScriptedDecoder decoder;
  Reports reports;
};

TEST_F(EasyWebCamTextureTest, StartUpPlaysTheCameraAtTheRectanglesSizeAndShowsItInTheImage) {
  auto* scanner = object->AddComponent<EasyWebCamTexture>().get();
  // Set before the first Frame, because the camera is requested during that frame with the fps it
  // finds.
  scanner->fps = 24;
  EXPECT_FALSE(scanner->WCTexture());
  EXPECT_EQ(scanner->GetPixels32(), nullptr);
  EXPECT_FALSE(scanner->DidUpdateThisFrame());
  Frame();
  ASSERT_TRUE(scanner->WCTexture());
  EXPECT_TRUE(camera->started);
  EXPECT_EQ(camera->lastRequest.width, 100);
  EXPECT_EQ(camera->lastRequest.height, 80);
  EXPECT_EQ(camera->lastRequest.fps, 24);
  EXPECT_EQ(image->texture(), scanner->WCTexture());
  EXPECT_EQ(scanner->ScanWidth(), 100);
  EXPECT_EQ(scanner->ScanHeight(), 80);
  ASSERT_NE(scanner->GetPixels32(), nullptr);
  EXPECT_EQ(scanner->GetPixels32()->size(), 100u * 80u);
}

TEST_F(EasyWebCamTextureTest, AFrameWithoutACodeIsFollowedByTheNextAndACodeIsReportedEveryFrameUntilReset) {
  auto* scanner = AddScanner();
  camera->Feed(testsupport::BlankPicture(100, 80));
  Frame();
  EXPECT_TRUE(scanner->DidUpdateThisFrame());
  AwaitReader(*scanner);
  EXPECT_EQ(scanner->canScan().load(), 0);
  camera->Feed(testsupport::QrPicture("room 42", 100, 80, 10, 5, 70));
  Frame();
  // Blocks while the flag is 0, that is, until the reader has published a text. The callback has
  // not run yet at this point, because it is called from a Frame.
  scanner->isCompleted().wait(0);
  EXPECT_TRUE(reports.empty());
  // No new picture is fed, so the one published text is reported once in each of the three frames.
  Frames(3);
  EXPECT_EQ(reports, (Reports{"room 42", "room 42", "room 42"}));

  // Reset clears the published text's flag, so the next Frame adds nothing and the count stays at
  // 3 until another code is read.
  scanner->Reset();
  EXPECT_EQ(scanner->isCompleted().load(), 0);
  EXPECT_EQ(scanner->canScan().load(), 0);
  Frame();
  EXPECT_EQ(reports.size(), 3u);
  camera->Feed(testsupport::QrPicture("room 43", 100, 80, 20, 5, 70));
  Frame();
  scanner->isCompleted().wait(0);
  Frame();
  EXPECT_EQ(reports.back(), "room 43");
}

TEST_F(EasyWebCamTextureTest, FramesThatArriveDuringADecodeAreSkipped) {
  auto* scanner = AddScanner(true);
  camera->Feed(Marked(100, 80, 1));
  Frame();
  // Without this wait the second picture could arrive before the first decode had begun, and the
  // test would not show a skip.
  decoder.AwaitCalls(1);
  camera->Feed(Marked(100, 80, 2));
  Frame();
  EXPECT_TRUE(scanner->DidUpdateThisFrame());  // shown, not scanned
  // Ends the first decode without a text, which frees the scanner to take the third picture. The
  // second is not kept for later, so the decoder sees r1 and r3.
  decoder.Answer(std::nullopt);
  AwaitReader(*scanner);
  camera->Feed(Marked(100, 80, 3));
  Frame();
  decoder.AwaitCalls(2);
  EXPECT_THAT(decoder.seen(), ElementsAre("100x80 r1", "100x80 r3"));
  decoder.Answer("done");
  scanner->isCompleted().wait(0);
  Frame();
  EXPECT_EQ(reports, (Reports{"done"}));
}

TEST_F(EasyWebCamTextureTest, TheScanBufferAndTheRectangleFollowAFrameOfAnotherSize) {
  auto* scanner = AddScanner();
  // The last two values are the frame's rotation and its mirroring. They come back below as a z
  // angle of -90 and a y scale of -1.
  camera->Feed(
      engine::CameraFrame{640, 480, testsupport::QrPicture("wide", 640, 480, 300, 200, 200).rgba, 90, true});
  Frame();
  scanner->isCompleted().wait(0);
  EXPECT_EQ(scanner->ScanWidth(), 640);
  EXPECT_EQ(scanner->ScanHeight(), 480);
  Frame();
  EXPECT_EQ(reports, (Reports{"wide"}));
  EXPECT_EQ(object->transform().sizeDelta.x, 640);
  EXPECT_EQ(object->transform().sizeDelta.y, 480);
  EXPECT_EQ(object->transform().localEulerAngles.z, -90);
  EXPECT_EQ(object->transform().localScale.y, -1);

  // The settings act on the picture already shown, without a new one. isResize swaps the sides,
  // 640 x 480 becoming 480 x 640, while the other two return the angle to 0 and the scale to 1.
  scanner->isResize = true;
  scanner->isRotate = false;
  scanner->isFlip = false;
  Frame();
  EXPECT_EQ(object->transform().sizeDelta.x, 480);
  EXPECT_EQ(object->transform().sizeDelta.y, 640);
  EXPECT_EQ(object->transform().localEulerAngles.z, 0);
  EXPECT_EQ(object->transform().localScale.y, 1);
}

TEST_F(EasyWebCamTextureTest, ADecodeCanMeetFramesOfChangingSizes) {
  auto* scanner = AddScanner(true);
  std::size_t calls = 0;
  // The sizes shrink and then grow, so the buffer must follow in both directions.
  for (auto [width, height] : {std::pair{320, 240}, std::pair{64, 48}, std::pair{100, 80}}) {
    camera->Feed(Marked(width, height, 9));
    Frame();
    decoder.AwaitCalls(++calls);
    decoder.Answer(std::nullopt);
    // The pixels are looked at only after the reader has given the buffer back. The count must
    // then fit the new size exactly, for example 64 x 48 = 3072.
    AwaitReader(*scanner);
    ASSERT_NE(scanner->GetPixels32(), nullptr);
    EXPECT_EQ(scanner->GetPixels32()->size(), static_cast<std::size_t>(width) * height);
  }
  EXPECT_THAT(decoder.seen(), ElementsAre("320x240 r9", "64x48 r9", "100x80 r9"));
}

TEST_F(EasyWebCamTextureTest, DestroyingTheScannerDuringADecodeStopsTheCameraAndJoinsTheReader) {
  auto* scanner = AddScanner(true);
  camera->Feed(Marked(100, 80, 5));
  Frame();
  // Makes sure that the reader is inside a decode when the scanner goes, and not still waiting for
  // a picture.
  decoder.AwaitCalls(1);
  engine::DestroyImmediate(scanner);
  // The reader was asked to stop and has ended: its decode gave up, and what it found is dropped.
  EXPECT_EQ(decoder.abandoned(), 1);
  EXPECT_FALSE(camera->started);
  EXPECT_EQ(camera->stops, 1);
  // Reports are made during frames, so two more give a late one the chance to show up.
  Frames(2);
  EXPECT_TRUE(reports.empty());
}

TEST_F(EasyWebCamTextureTest, DestroyingTheObjectWhileTheReaderWaitsEndsIt) {
  AddScanner(true);
  // No picture was fed, so here the reader has to end from its wait and not from a decode.
  engine::DestroyImmediate(object);
  EXPECT_FALSE(camera->started);
  EXPECT_TRUE(decoder.seen().empty());
}

}  // namespace
