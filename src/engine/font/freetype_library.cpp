#include "engine/font/freetype_library.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdexcept>

namespace engine {

FreeTypeLibrary& TheFreeTypeLibrary() {
  static FreeTypeLibrary* const library = [] {
    FT_Library made = nullptr;
    if (FT_Init_FreeType(&made) != 0) throw std::runtime_error("FreeType could not start");
    return new FreeTypeLibrary{made, {}};
  }();
  return *library;
}

}  // namespace engine
