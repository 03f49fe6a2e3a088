/*
 * Names the byte buffer type and copies text to and from it byte for byte, without checking any
 * encoding.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Runtime {

// A file's or download's content.
using Bytes = std::vector<std::uint8_t>;

inline Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }
inline std::string ToText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace Runtime
