#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/font/font_style.h"

namespace engine {

// A family's font files, one slot per style (FontStyle's order); the regular one is always there.
struct FontFiles {
  std::array<std::string, 4> paths;
};

// The system's font files of a family, found when asked: "DejaVu Sans" or "DejaVuSans" finds
// DejaVuSans.ttf, with DejaVuSans-Bold.ttf, -Oblique.ttf and -BoldOblique.ttf when they are there.
// Searched in CARDSHELL_FONT_DIRS (colon-separated) when set, else the usual font folders.
std::optional<FontFiles> FindFontFiles(std::string_view name);

}  // namespace engine
