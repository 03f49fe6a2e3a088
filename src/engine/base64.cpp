#include "engine/base64.h"

#include <array>

namespace engine {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// A character's six bits already shifted into place for its position in a group, so a group is the
// OR of four lookups; anything outside the alphabet sets kBad, above the 24 bits a group fills.
constexpr std::uint32_t kBad = 1u << 24;

using Table = std::array<std::uint32_t, 256>;

constexpr Table ShiftedTable(int shift) {
  Table table{};
  table.fill(kBad);
  for (std::uint32_t value = 0; value < 64; ++value)
    table[static_cast<unsigned char>(kAlphabet[value])] = value << shift;
  return table;
}

constexpr Table kAt0 = ShiftedTable(18), kAt1 = ShiftedTable(12), kAt2 = ShiftedTable(6),
                kAt3 = ShiftedTable(0);

std::uint32_t Group(const unsigned char* in) { return kAt0[in[0]] | kAt1[in[1]] | kAt2[in[2]] | kAt3[in[3]]; }

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

// The offset of the first character in the four at `at` that is not in the alphabet.
std::size_t FirstBad(std::string_view text, std::size_t at) {
  const Table* tables[] = {&kAt0, &kAt1, &kAt2, &kAt3};
  for (std::size_t k = 0; k < 4; ++k)
    if ((*tables[k])[static_cast<unsigned char>(text[at + k])] & kBad) return at + k;
  return at;
}

// The padded last group at `at` ("xx==" or "xxx="): appends its one or two bytes. Returns the
// offset of what breaks the format (a character out of place, bits left over that are not zero,
// anything but line breaks after it), or nothing.
std::optional<std::size_t> PaddedGroup(std::string_view text, std::size_t at, std::span<std::uint8_t> out,
                                       std::size_t& o) {
  const auto* in = reinterpret_cast<const unsigned char*>(text.data() + at);
  const bool one = in[2] == '=';
  const std::uint32_t bits = kAt0[in[0]] | kAt1[in[1]] | (one ? 0 : kAt2[in[2]]);
  if (bits & kBad || in[3] != '=') return FirstBad(text, at);
  if (bits & (one ? 0xffff : 0xff)) return at;
  out[o++] = static_cast<std::uint8_t>(bits >> 16);
  if (!one) out[o++] = static_cast<std::uint8_t>(bits >> 8);
  for (std::size_t i = at + 4; i < text.size(); ++i)
    if (!IsLineBreak(text[i])) return i;
  return std::nullopt;
}

}  // namespace

std::string EncodeBase64(std::span<const std::uint8_t> bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t bits = bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2];
    for (int shift : {18, 12, 6, 0}) text += kAlphabet[(bits >> shift) & 63];
  }
  if (const std::size_t rest = bytes.size() - i) {
    const std::uint32_t bits = bytes[i] << 16 | (rest == 2 ? bytes[i + 1] << 8 : 0);
    text += kAlphabet[bits >> 18];
    text += kAlphabet[(bits >> 12) & 63];
    text += rest == 2 ? kAlphabet[(bits >> 6) & 63] : '=';
    text += '=';
  }
  return text;
}

Base64Decoded DecodeBase64(std::string_view text, std::span<std::uint8_t> out) {
  const auto* in = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t i = 0, o = 0;
  while (i < text.size()) {
    // Whole groups without padding or line breaks: the bulk of any text.
    for (; text.size() - i >= 4; i += 4, o += 3) {
      const std::uint32_t bits = Group(in + i);
      if (bits & kBad) break;
      out[o] = static_cast<std::uint8_t>(bits >> 16);
      out[o + 1] = static_cast<std::uint8_t>(bits >> 8);
      out[o + 2] = static_cast<std::uint8_t>(bits);
    }
    if (i == text.size()) break;
    if (IsLineBreak(text[i])) {
      ++i;
      continue;
    }
    if (text.size() - i < 4) return {o, i};
    if (auto bad = PaddedGroup(text, i, out, o)) return {o, bad};
    break;
  }
  return {o, std::nullopt};
}

std::optional<std::size_t> DecodeBase64(std::string_view text, std::vector<std::uint8_t>& out) {
  out.resize(DecodedSizeBound(text.size()));
  const auto decoded = DecodeBase64(text, std::span(out));
  out.resize(decoded.size);
  return decoded.errorAt;
}

}  // namespace engine
