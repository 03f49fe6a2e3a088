#pragma once

#include <stdexcept>

namespace engine {

// A font that cannot be had: a file FreeType cannot read, or no font of the name asked for.
class FontError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
