#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace app {

struct ScreenSize {
  int width = 0;
  int height = 0;
};

// "WIDTHxHEIGHT" (such as 1280x720) with both sides from 1 to the largest image side; absent
// for anything else.
std::optional<ScreenSize> ParseScreenSize(std::string_view text);

// The usage error for a --screen value that is not a size, or empty when it is one.
std::string ScreenSizeError(const std::string& text);

}  // namespace app
