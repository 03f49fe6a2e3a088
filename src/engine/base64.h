#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Standard Base64 (RFC 4648 alphabet, "=" padding), on one line.
std::string EncodeBase64(std::span<const std::uint8_t> bytes);

// The most bytes a Base64 text of `textSize` characters decodes to.
constexpr std::size_t DecodedSizeBound(std::size_t textSize) { return textSize / 4 * 3; }

struct Base64Decoded {
  std::size_t size = 0;  // bytes written
  // The offset of the first character that breaks the format (the start of a group cut short).
  std::optional<std::size_t> errorAt;
};

// Decodes standard Base64 into `out`, which holds at least DecodedSizeBound(text.size()) bytes, so
// a caller decodes straight into the buffer it goes on working in. The format: groups of four
// characters of the alphabet, "=" padding only in the last group, the bits padding leaves over
// zero; line breaks (CR, LF) may stand between groups, since common tools wrap their output.
Base64Decoded DecodeBase64(std::string_view text, std::span<std::uint8_t> out);

// The same into a vector, which it sizes; returns the offset of the first offending character.
std::optional<std::size_t> DecodeBase64(std::string_view text, std::vector<std::uint8_t>& out);

}  // namespace engine
