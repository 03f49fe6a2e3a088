#pragma once

#include <cstdint>
#include <optional>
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
// A view of stored bytes that may be absent.
inline std::optional<ByteView> ViewOf(const std::optional<ScriptBytes>& bytes) {
  if (!bytes) return std::nullopt;
  return ByteView(*bytes);
}
inline std::string_view TextOf(ByteView bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace Runtime
