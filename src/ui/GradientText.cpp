/*
 * Recolours a mesh in two passes: the first finds the lowest and highest coordinate on the chosen
 * axis, the second maps each vertex to a gradient position and blends that colour with its own.
 * The setters mark the graphic dirty so that a new value shows.
 */
#include "ui/GradientText.h"

#include <algorithm>
#include <cmath>

namespace Runtime {
namespace {

using engine::Color;

float Coordinate(const engine::UIVertex& vertex, GradientText::Type type) {
  return type == GradientText::Type::Horizontal ? vertex.position.x : vertex.position.y;
}

Color BlendColors(const Color& a, const Color& b, GradientText::Blend blend) {
  switch (blend) {
    case GradientText::Blend::Add:
      return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
    case GradientText::Blend::Multiply:
      return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
    // Override, and any unlisted value, takes the gradient's colour alone, alpha included.
    default:
      return b;
  }
}

// As a vertex stores it: 8 bits a channel.
float Quantized(float channel) { return std::round(std::clamp(channel, 0.0f, 1.0f) * 255.0f) / 255.0f; }

// Add can exceed 1, so 1.3 is clamped to 1; 0.5 becomes 128/255, about 0.502.
Color Quantized(const Color& c) { return {Quantized(c.r), Quantized(c.g), Quantized(c.b), Quantized(c.a)}; }

}  // namespace

GradientText::GradientText() : _effectGradient(std::make_shared<engine::Gradient>()) {
  _effectGradient->SetKeys({{{0, 0, 0, 1}, 0}, {{1, 1, 1, 1}, 1}}, {{1, 0}, {1, 1}});
}

void GradientText::setEffectGradient(std::shared_ptr<engine::Gradient> gradient) {
  // Null is replaced by a new gradient because ModifyMesh uses the pointer unchecked.
  Change(_effectGradient, gradient ? std::move(gradient) : std::make_shared<engine::Gradient>());
}

void GradientText::ModifyMesh(std::vector<engine::UIVertex>& vertices) {
  if (!IsActive() || vertices.empty()) return;
  // Without this check Coordinate would treat an unknown type as vertical.
  if (_gradientType != Type::Horizontal && _gradientType != Type::Vertical) return;
  // From the first vertex as both ends, over the rest from the last to the second.
  float bottom = Coordinate(vertices[0], _gradientType);
  float top = bottom;
  // The index is unsigned, so the loop stops at 1; a single vertex skips it.
  for (std::size_t i = vertices.size() - 1; i >= 1; --i) {
    float c = Coordinate(vertices[i], _gradientType);
    if (c > top)
      top = c;
    else if (c < bottom)
      bottom = c;
  }
  float extent = top - bottom;
  for (auto& vertex : vertices) {
    // Coordinates 10, 20 and 30 give 0, 0.5 and 1; an offset of 0.25 shifts them to -0.25, 0.25
    // and 0.75.
    float t = extent > 0 ? (Coordinate(vertex, _gradientType) - bottom) * (1 / extent) - _offset : 0;
    vertex.color = Quantized(BlendColors(vertex.color, _effectGradient->Evaluate(t), _blendMode));
  }
}

}  // namespace Runtime
