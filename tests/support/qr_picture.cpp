#include "support/qr_picture.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "engine/webcam/qr_encoder.h"

namespace testsupport {

engine::DecodedImage BlankPicture(int width, int height) {
  return engine::DecodedImage{width, height,
                              std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 255)};
}

engine::DecodedImage QrPicture(const std::string& text, int width, int height, int x, int y, int side) {
  if (x < 0 || y < 0 || x + side > width || y + side > height)
    throw std::invalid_argument("the code leaves the picture");
  auto picture = BlankPicture(width, height);
  const engine::DecodedImage code = engine::EncodeQrCode(text, side);
  const auto rowBytes = static_cast<std::ptrdiff_t>(side) * 4;
  for (int row = 0; row < side; ++row) {
    const auto from = code.rgba.begin() + row * rowBytes;
    std::copy(from, from + rowBytes,
              picture.rgba.begin() + (static_cast<std::ptrdiff_t>(y + row) * width + x) * 4);
  }
  return picture;
}

}  // namespace testsupport
