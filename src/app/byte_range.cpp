#include "app/byte_range.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace app {
namespace {

// A decimal number that fits 64 bits, or nothing.
std::optional<std::uint64_t> Number(const std::string& text) {
  std::uint64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool StartsWithUnit(const std::string& header, const std::string& unit) {
  return header.size() >= unit.size() &&
         std::equal(unit.begin(), unit.end(), header.begin(),
                    [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

}  // namespace

RangeAnswer AnswerRange(const std::string& header, std::uint64_t size) {
  const std::string unit = "bytes=";
  if (!StartsWithUnit(header, unit)) return {};
  auto spec = header.substr(unit.size());
  auto dash = spec.find('-');
  if (dash == std::string::npos || spec.find(',') != std::string::npos) return {};
  auto firstText = spec.substr(0, dash);
  auto lastText = spec.substr(dash + 1);
  RangeAnswer unsatisfiable{RangeAnswer::Kind::Unsatisfiable, {}};
  if (firstText.empty()) {  // the last N bytes
    auto suffix = Number(lastText);
    if (!suffix) return {};
    if (*suffix == 0 || size == 0) return unsatisfiable;
    auto length = std::min(*suffix, size);
    return {RangeAnswer::Kind::Part, {size - length, length}};
  }
  auto first = Number(firstText);
  auto last = lastText.empty() ? std::optional<std::uint64_t>(UINT64_MAX) : Number(lastText);
  if (!first || !last || *first > *last) return {};
  if (*first >= size) return unsatisfiable;
  return {RangeAnswer::Kind::Part, {*first, std::min(*last, size - 1) - *first + 1}};
}

}  // namespace app
