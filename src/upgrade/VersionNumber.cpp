/*
 * Parses three-part version texts and steps the single parts up or down. Init collects the parts
 * in a local array and copies them into the fields only once exactly three have parsed, so a
 * refused text changes nothing.
 */
#include "upgrade/VersionNumber.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <functional>
#include <optional>

namespace Runtime {
namespace {

std::optional<std::int32_t> ParsePart(std::string_view part) {
  std::int32_t value = 0;
  auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value, 10);
  // from_chars stops at the first character it cannot use, so the end check is what refuses "3a";
  // a minus sign is accepted, a plus sign or a leading space is not.
  if (part.empty() || error != std::errc() || end != part.data() + part.size()) return std::nullopt;
  return value;
}

void Increment(std::int32_t& part) {
  // Adding as unsigned avoids signed overflow, which is undefined: 2147483647 becomes -2147483648.
  part = static_cast<std::int32_t>(static_cast<std::uint32_t>(part) + 1u);
}

void Decrement(std::int32_t& part) {
  // max(part - 1, 0) without overflowing below the smallest value.
  part = part > 0 ? part - 1 : 0;
}

}  // namespace

void VersionNumber::Init(std::string_view text) {
  std::array<std::int32_t, 3> parts{};
  std::size_t count = 0;
  std::size_t start = 0;
  while (true) {
    auto dot = text.find('.', start);
    auto part = text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    if (count == parts.size()) return;
    auto value = ParsePart(part);
    if (!value) return;
    parts[count++] = *value;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  if (count != parts.size()) return;
  marjor = parts[0];
  sub = parts[1];
  patch = parts[2];
}

std::size_t VersionNumber::GetHashCode() const { return std::hash<const VersionNumber*>()(this); }

std::string VersionNumber::ToString() const { return fmt::format("{0}.{1}.{2}", marjor, sub, patch); }

void VersionNumber::IncreamPatchNumber() { Increment(patch); }
void VersionNumber::IncreamSubNumber() { Increment(sub); }
void VersionNumber::IncreamMarjorNumber() { Increment(marjor); }
void VersionNumber::DecreamPatchNumber() { Decrement(patch); }
void VersionNumber::DecreamSubNumber() { Decrement(sub); }
void VersionNumber::DecreamMarjorNumber() { Decrement(marjor); }

}  // namespace Runtime
