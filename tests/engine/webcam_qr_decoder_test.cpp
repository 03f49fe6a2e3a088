#include <gtest/gtest.h>

#include "engine/webcam/qr_decoder.h"
#include "support/qr_picture.h"

namespace engine {
namespace {

TEST(QrDecoderTest, ReadsACodeMadeByTheLibrarysWriterWhereverItLies) {
  struct Case {
    const char* text;
    int x, y, side;
  };
  for (const Case& c : {Case{"https://example.test/invite?code=1234", 10, 10, 200},
                        Case{"table 7", 400, 250, 120}, Case{"多语言 text", 100, 40, 300}}) {
    auto picture = testsupport::QrPicture(c.text, 640, 480, c.x, c.y, c.side);
    EXPECT_EQ(QrDecoder().Decode(picture.rgba, picture.width, picture.height), c.text) << c.text;
  }
}

TEST(QrDecoderTest, FindsNothingInAPictureWithoutACode) {
  auto picture = testsupport::BlankPicture(320, 240);
  EXPECT_EQ(QrDecoder().Decode(picture.rgba, 320, 240), std::nullopt);
}

TEST(QrDecoderTest, PixelsThatDoNotCoverThePictureFindNothing) {
  auto picture = testsupport::QrPicture("short", 200, 200, 0, 0, 200);
  QrDecoder decoder;
  EXPECT_EQ(decoder.Decode(picture.rgba, 200, 201), std::nullopt);
  EXPECT_EQ(decoder.Decode(picture.rgba, 0, 200), std::nullopt);
  EXPECT_EQ(decoder.Decode(picture.rgba, 200, -1), std::nullopt);
  EXPECT_EQ(decoder.Decode({}, 200, 200), std::nullopt);
  EXPECT_EQ(decoder.Decode(picture.rgba, 200, 200), "short");
}

}  // namespace
}  // namespace engine
