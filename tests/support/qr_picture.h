#pragma once

#include <string>

#include "engine/image_decode.h"

namespace testsupport {

// A white width × height RGBA picture.
engine::DecodedImage BlankPicture(int width, int height);

// A white picture with the QR code of `text` (EncodeQrCode, on the decoder library's own writer)
// as a `side` × `side` square whose top left corner is at (x, y).
engine::DecodedImage QrPicture(const std::string& text, int width, int height, int x, int y, int side);

}  // namespace testsupport
