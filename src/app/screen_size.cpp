#include "app/screen_size.h"

#include <charconv>

#include "engine/image_decode.h"

namespace app {
namespace {

std::optional<int> Side(std::string_view digits) {
  int value = 0;
  if (digits.empty() || digits.front() == '+' || digits.front() == '-') return std::nullopt;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  if (value < 1 || value > engine::kMaxImageSide) return std::nullopt;
  return value;
}

}  // namespace

std::optional<ScreenSize> ParseScreenSize(std::string_view text) {
  auto cross = text.find('x');
  if (cross == std::string_view::npos) return std::nullopt;
  auto width = Side(text.substr(0, cross)), height = Side(text.substr(cross + 1));
  if (!width || !height) return std::nullopt;
  return ScreenSize{*width, *height};
}

std::string ScreenSizeError(const std::string& text) {
  if (ParseScreenSize(text)) return "";
  return "screen size " + text + " is not WIDTHxHEIGHT with sides from 1 to " +
         std::to_string(engine::kMaxImageSide) + " (such as 1280x720)";
}

}  // namespace app
