#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/webcam/qr_decoder.h"
#include "engine/webcam/qr_encoder.h"

namespace engine {
namespace {

bool RowIsWhite(const DecodedImage& picture, int row) {
  for (int column = 0; column < picture.width; ++column) {
    const std::uint8_t* pixel = &picture.rgba[(static_cast<std::size_t>(row) * picture.width + column) * 4];
    if (pixel[0] != 255 || pixel[1] != 255 || pixel[2] != 255 || pixel[3] != 255) return false;
  }
  return true;
}

TEST(QrEncoderTest, TheDecoderReadsBackTheTextOfEveryCodeItMakes) {
  struct Case {
    std::string text;
    int side;
  };
  for (const Case& c : {Case{"cardshell://room/42", 160}, Case{"7", 21 + 8},
                        Case{"多语言 text, 한국어 and ASCII", 333}, Case{std::string(1000, 'x'), 600}}) {
    DecodedImage picture = EncodeQrCode(c.text, c.side);
    ASSERT_EQ(picture.width, c.side);
    ASSERT_EQ(picture.height, c.side);
    ASSERT_EQ(picture.rgba.size(), static_cast<std::size_t>(c.side) * c.side * 4);
    EXPECT_EQ(QrDecoder().Decode(picture.rgba, c.side, c.side), c.text) << c.text;
    // The quiet zone: a code on any background still stands on white.
    EXPECT_TRUE(RowIsWhite(picture, 0)) << c.text;
    EXPECT_TRUE(RowIsWhite(picture, c.side - 1)) << c.text;
  }
}

TEST(QrEncoderTest, TheTextureIsThePictureNamedQrCode) {
  auto texture = QrCodeTexture("table 9", 120);
  EXPECT_EQ(texture->name(), "QrCode");
  EXPECT_EQ(texture->width(), 120);
  EXPECT_EQ(texture->height(), 120);
  EXPECT_EQ(texture->pixels(), EncodeQrCode("table 9", 120).rgba);
  const Texture& shown = *texture;  // what a raw image shows
  EXPECT_EQ(QrDecoder().Decode(shown.pixels(), shown.width(), shown.height()), "table 9");
}

TEST(QrEncoderTest, ATextOrSideNoCodeCanShowIsRefusedSayingWhy) {
  struct Case {
    std::string text;
    int side;
    const char* why;
  };
  for (const Case& c :
       {Case{"", 100, "a QR code needs a text"},
        Case{std::string(3000, 'x'), 4096, "no QR code holds a text of 3000 bytes"},
        Case{"cardshell://room/42", 20, "needs a side of at least 33 pixels, not 20"},
        Case{"cardshell://room/42", 0, "must be 1 to 4096 pixels, not 0"},
        Case{"cardshell://room/42", -3, "not -3"}, Case{"cardshell://room/42", 5000, "not 5000"}}) {
    try {
      QrCodeTexture(c.text, c.side);
      ADD_FAILURE() << "accepted " << c.text.size() << " bytes at side " << c.side;
    } catch (const std::invalid_argument& error) {
      EXPECT_NE(std::string(error.what()).find(c.why), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace engine
