#include "support/qr_picture.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/CharacterSet.h>
#include <ZXing/MultiFormatWriter.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace testsupport {

engine::DecodedImage BlankPicture(int width, int height) {
  return engine::DecodedImage{width, height,
                              std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 255)};
}

engine::DecodedImage QrPicture(const std::string& text, int width, int height, int x, int y, int side) {
  if (x < 0 || y < 0 || x + side > width || y + side > height)
    throw std::invalid_argument("the code leaves the picture");
  auto picture = BlankPicture(width, height);
  ZXing::BitMatrix code = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode)
                              .setEncoding(ZXing::CharacterSet::UTF8)
                              .encode(text, side, side);
  for (int row = 0; row < code.height() && row < side; ++row) {
    for (int column = 0; column < code.width() && column < side; ++column) {
      if (!code.get(column, row)) continue;
      std::uint8_t* pixel = &picture.rgba[(static_cast<std::size_t>(y + row) * width + x + column) * 4];
      pixel[0] = pixel[1] = pixel[2] = 0;
    }
  }
  return picture;
}

}  // namespace testsupport
