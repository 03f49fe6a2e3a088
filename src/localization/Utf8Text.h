#pragma once

#include <string>
#include <string_view>

namespace Runtime {

bool IsWellFormedUtf8(std::string_view bytes);

// No byte of `bytes` has its high bit set (plain ASCII, so well-formed).
bool IsAscii(std::string_view bytes);

// Decodes bytes as UTF-8 text: well-formed text is kept as it is, and each maximal ill-formed
// subsequence becomes one U+FFFD, the way the platform's UTF-8 decoder reads a file.
std::string DecodeUtf8(std::string_view bytes);

// Orders the decoded forms of `a` and `b` as byte strings (<0, 0, >0), without building them.
int CompareDecodedUtf8(std::string_view a, std::string_view b);

}  // namespace Runtime
