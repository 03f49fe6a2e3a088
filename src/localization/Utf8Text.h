#pragma once

#include <string>
#include <string_view>

namespace Runtime {

bool IsWellFormedUtf8(std::string_view bytes);

// Decodes bytes as UTF-8 text: well-formed text is kept as it is, and each maximal ill-formed
// subsequence becomes one U+FFFD, the way the platform's UTF-8 decoder reads a file.
std::string DecodeUtf8(std::string_view bytes);

}  // namespace Runtime
