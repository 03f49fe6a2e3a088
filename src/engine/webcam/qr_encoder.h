#pragma once

#include <memory>
#include <string>

#include "engine/image_decode.h"
#include "engine/texture2d.h"

namespace engine {

// The largest picture of a code: a code never needs more to be read from a screen.
inline constexpr int kMaxQrSide = 4096;

// The QR code of `text` (UTF-8) as a side × side RGBA picture: black modules on white, each
// module the same whole number of pixels, the code centred with a quiet zone of at least four
// modules around it, so a reader finds it on any background. Throws std::invalid_argument saying
// why for an empty text, a text longer than a QR code holds, or a side above kMaxQrSide or too
// small to give each module of the code and its quiet zone a pixel.
DecodedImage EncodeQrCode(const std::string& text, int side);

// The same picture as a texture named "QrCode", for a raw image to show.
std::shared_ptr<Texture2D> QrCodeTexture(const std::string& text, int side);

}  // namespace engine
