#pragma once

#include <string>
#include <string_view>

namespace engine {

// The code points of UTF-8 text; a malformed or truncated sequence reads as U+FFFD, one per byte
// that cannot start a sequence, so outside text never stops the decoding.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine
