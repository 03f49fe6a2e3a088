#include "app/request_head.h"

#include <algorithm>
#include <cctype>

namespace app {
namespace {

bool EndsInCrLf(std::string_view line) { return line.size() >= 2 && line.substr(line.size() - 2) == "\r\n"; }

bool IsRangeName(std::string_view name) {
  constexpr std::string_view range = "range";
  return std::equal(name.begin(), name.end(), range.begin(), range.end(),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

std::string_view Trimmed(std::string_view text) {
  auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::optional<std::size_t> RequestHeadScanner::Scan(std::string_view input) {
  for (;;) {
    auto end = input.find('\n', scanned_);
    if (end == std::string_view::npos) {
      scanned_ = input.size();
      return std::nullopt;
    }
    auto line = input.substr(lineStart_, end + 1 - lineStart_);
    bool requestLine = lineStart_ == 0;
    lineStart_ = scanned_ = end + 1;
    if (requestLine ? !EndsInCrLf(line) : line == "\r\n") return lineStart_;
  }
}

std::optional<std::string> TakeRangeFields(std::string& head) {
  std::optional<std::string> values;
  std::string kept;
  std::size_t at = 0;
  for (bool requestLine = true; at < head.size(); requestLine = false) {
    auto end = head.find('\n', at);
    end = end == std::string::npos ? head.size() : end + 1;
    std::string_view line(head.data() + at, end - at);
    auto colon = line.find(':');
    if (!requestLine && EndsInCrLf(line) && colon != std::string_view::npos &&
        IsRangeName(line.substr(0, colon))) {
      auto value = Trimmed(line.substr(colon + 1, line.size() - colon - 3));
      values = values ? *values + ", " + std::string(value) : std::string(value);
    } else {
      kept.append(line);
    }
    at = end;
  }
  if (values) head = std::move(kept);
  return values;
}

}  // namespace app
