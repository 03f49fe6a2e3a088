#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/math.h"
#include "engine/texture.h"

namespace engine::render {

// A rectangle of screen space (pixels from the lower left); a pixel is inside when its centre is.
struct ScreenBox {
  float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  friend bool operator==(const ScreenBox&, const ScreenBox&) = default;
  ScreenBox Intersect(const ScreenBox& other) const;
  bool empty() const { return xMax <= xMin || yMax <= yMin; }
};

// A corner of a quad on the screen: where it is, its colour and its texture coordinates (0..1,
// v up).
struct ScreenVertex {
  Vector2 position;
  Color color;
  Vector2 uv;
  friend bool operator==(const ScreenVertex&, const ScreenVertex&) = default;
};

// Four corners, lower left first, anticlockwise.
using ScreenQuad = std::array<ScreenVertex, 4>;

// What the rasterizer draws into: the screen's pixels (rows from the top) and a stencil of the
// same size, one mask depth a pixel.
struct RasterTarget {
  std::uint8_t* pixels = nullptr;
  std::uint8_t* stencil = nullptr;
  int width = 0, height = 0;
};

// Blends the quad over the target inside `clip` where the stencil holds `stencilLevel`: the
// vertex colours interpolated over it, times the texture when there is one, by the result's alpha.
void DrawQuad(const RasterTarget& target, const ScreenQuad& quad, const Texture* texture,
              const ScreenBox& clip, std::uint8_t stencilLevel);

// Moves the stencil from `from` to `to` where the quad's shape (its alpha, texture included) is not
// transparent, inside `clip`.
void StencilQuad(const RasterTarget& target, const ScreenQuad& quad, const Texture* texture,
                 const ScreenBox& clip, std::uint8_t from, std::uint8_t to);

// An 8-bit coverage image, rows from the top, with its top-left pixel at screen pixel (left, top).
struct PlacedCoverage {
  const std::uint8_t* alpha = nullptr;
  int width = 0, height = 0;
  int left = 0, top = 0;
};

// Blends the coverage inside `clip` where the stencil holds `stencilLevel`, coloured by the
// quad's corner colours interpolated over the quad's box.
void DrawCoverage(const RasterTarget& target, const PlacedCoverage& coverage, const ScreenQuad& colors,
                  const ScreenBox& clip, std::uint8_t stencilLevel);

}  // namespace engine::render
