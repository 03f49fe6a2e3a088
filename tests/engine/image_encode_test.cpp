#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/image_decode.h"
#include "engine/image_encode.h"

namespace engine {
namespace {

TEST(ImageEncodeTest, EncodedPicturesDecodeToTheirSizeAndColours) {
  std::vector<std::uint8_t> rgb;
  for (int i = 0; i < 6 * 4; ++i) rgb.insert(rgb.end(), {200, 40, 10});
  auto png = DecodeImage(EncodePng(rgb, 6, 4, 3));
  EXPECT_EQ(png.width, 6);
  EXPECT_EQ(png.height, 4);
  EXPECT_EQ((std::vector<std::uint8_t>(png.rgba.begin(), png.rgba.begin() + 4)),
            (std::vector<std::uint8_t>{200, 40, 10, 255}));
  auto jpeg = DecodeImage(EncodeJpeg(rgb, 6, 4, 3));
  EXPECT_EQ(jpeg.width, 6);
  EXPECT_EQ(jpeg.height, 4);
  EXPECT_NEAR(jpeg.rgba[0], 200, 12);
}

TEST(ImageEncodeTest, PixelsThatDoNotCoverThePictureAreRefused) {
  std::vector<std::uint8_t> rgba(4 * 4 * 4);
  EXPECT_THROW(EncodePng(rgba, 4, 5, 4), std::invalid_argument);
  EXPECT_THROW(EncodeJpeg(rgba, 0, 4, 4), std::invalid_argument);
  EXPECT_THROW(EncodeJpeg(rgba, 4, 4, 2), std::invalid_argument);
  EXPECT_NO_THROW(EncodeJpeg(rgba, 4, 4, 4));
}

}  // namespace
}  // namespace engine
