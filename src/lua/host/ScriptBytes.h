#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace Runtime {

// Script and schema files as the readers take them (a view of the caller's bytes) and give them
// back (a new array).
using ByteView = std::span<const std::uint8_t>;
using ScriptBytes = std::vector<std::uint8_t>;

inline ByteView ViewOf(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}
inline std::string_view TextOf(ByteView bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace Runtime
