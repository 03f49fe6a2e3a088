#include "app/byte_range.h"

#include <algorithm>
#include <cctype>

namespace app {
namespace {

std::optional<std::uint64_t> Number(const std::string& text) {
  if (text.empty() || text.size() > 19 ||
      !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
    return std::nullopt;
  return std::stoull(text);
}

}  // namespace

RangeAnswer AnswerRange(const std::string& header, std::uint64_t size) {
  const std::string unit = "bytes=";
  if (!header.starts_with(unit)) return {};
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
  if (!first || !last) return {};
  if (*first > *last || *first >= size) return unsatisfiable;
  return {RangeAnswer::Kind::Part, {*first, std::min(*last, size - 1) - *first + 1}};
}

}  // namespace app
