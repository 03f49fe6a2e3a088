/*
 * Checks that the pixels cover the picture, then lets ZXing look for a code in them.
 */
#include "engine/webcam/qr_decoder.h"

#include <ZXing/ReadBarcode.h>

namespace engine {

std::optional<std::string> QrDecoder::Decode(std::span<const std::uint8_t> rgba, int width,
                                             int height) const {
  if (width <= 0 || height <= 0 ||
      rgba.size() / 4 / static_cast<std::size_t>(width) < static_cast<std::size_t>(height))
    return std::nullopt;
  // RGBX makes the reader ignore the alpha byte.
  auto result = ZXing::ReadBarcode(ZXing::ImageView(rgba.data(), width, height, ZXing::ImageFormat::RGBX));
  if (!result.isValid()) return std::nullopt;
  return result.text();
}

}  // namespace engine
