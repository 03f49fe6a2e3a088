/*
 * Wraps the engine's QR decoder in a factory: each call builds a new decoder, which the returned
 * closure owns.
 */
#include "ui/QrScanDecoder.h"

#include "engine/webcam/qr_decoder.h"

namespace Runtime {

QrScanDecoderFactory PlatformQrDecoder() {
  return [](std::stop_token) -> QrScanDecoder {
    return [decoder = engine::QrDecoder()](std::span<const std::uint8_t> rgba, int width, int height) {
      return decoder.Decode(rgba, width, height);
    };
  };
}

}  // namespace Runtime
