#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stop_token>
#include <string>

namespace Runtime {

// A decoder of one reader thread: RGBA pixels of a width × height picture in, a code's text or
// nothing out.
using QrScanDecoder = std::function<std::optional<std::string>(std::span<const std::uint8_t>, int, int)>;
// Makes the reader's decoder, told when the reader is asked to stop (a decoder that can give up
// early may; the platform's cannot and ignores it).
using QrScanDecoderFactory = std::function<QrScanDecoder(std::stop_token)>;

// The platform's QR decoder with its default settings.
QrScanDecoderFactory PlatformQrDecoder();

}  // namespace Runtime
