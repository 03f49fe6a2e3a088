#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Pixels a graphic can show: 8-bit RGBA, rows from the top.
class Texture {
 public:
  virtual ~Texture() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;
  // width × height × 4 bytes.
  virtual const std::vector<std::uint8_t>& pixels() const = 0;
  // Changes whenever the pixels do (a camera's new picture); a picture that never changes keeps 0.
  virtual std::uint64_t version() const { return 0; }
};

}  // namespace engine
