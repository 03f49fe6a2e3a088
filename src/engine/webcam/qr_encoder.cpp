#include "engine/webcam/qr_encoder.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/CharacterSet.h>
#include <ZXing/MultiFormatWriter.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace engine {
namespace {

// The writer's matrix: at least side × side, larger when the code and its quiet zone need more.
ZXing::BitMatrix Modules(const std::string& text, int side) {
  try {
    return ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode)
        .setEncoding(ZXing::CharacterSet::UTF8)
        .encode(text, side, side);
  } catch (const std::invalid_argument& error) {
    throw std::invalid_argument("no QR code holds a text of " + std::to_string(text.size()) +
                                " bytes: " + error.what());
  }
}

}  // namespace

DecodedImage EncodeQrCode(const std::string& text, int side) {
  if (text.empty()) throw std::invalid_argument("a QR code needs a text");
  if (side <= 0 || side > kMaxQrSide)
    throw std::invalid_argument("a QR code's side must be 1 to " + std::to_string(kMaxQrSide) +
                                " pixels, not " + std::to_string(side));
  ZXing::BitMatrix modules = Modules(text, side);
  if (modules.width() > side || modules.height() > side)
    throw std::invalid_argument("the QR code of this text needs a side of at least " +
                                std::to_string(modules.width()) + " pixels, not " + std::to_string(side));
  DecodedImage picture{side, side, std::vector<std::uint8_t>(static_cast<std::size_t>(side) * side * 4, 255)};
  for (int row = 0; row < side; ++row) {
    for (int column = 0; column < side; ++column) {
      if (!modules.get(column, row)) continue;
      std::uint8_t* pixel = &picture.rgba[(static_cast<std::size_t>(row) * side + column) * 4];
      pixel[0] = pixel[1] = pixel[2] = 0;
    }
  }
  return picture;
}

std::shared_ptr<Texture2D> QrCodeTexture(const std::string& text, int side) {
  return std::make_shared<Texture2D>("QrCode", EncodeQrCode(text, side));
}

}  // namespace engine
