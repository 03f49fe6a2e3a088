#include "engine/render/raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::render {
namespace {

struct Rgba {
  float r, g, b, a;
};

Rgba Lerp(const Rgba& from, const Rgba& to, float t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

Rgba Of(const Color& color) { return {color.r, color.g, color.b, color.a}; }

Vector2 Lerp(Vector2 from, Vector2 to, float t) {
  return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
}

// A texture's pixels, read once a quad rather than through its interface once a pixel.
struct Texels {
  const std::uint8_t* rgba = nullptr;
  int width = 0, height = 0;
};

// Nearest texel; v counts up from the image's bottom row.
Rgba Sample(const Texels& texture, Vector2 uv) {
  int w = texture.width, h = texture.height;
  int x = std::clamp(static_cast<int>(uv.x * static_cast<float>(w)), 0, w - 1);
  int y = std::clamp(static_cast<int>((1 - uv.y) * static_cast<float>(h)), 0, h - 1);
  const std::uint8_t* p = &texture.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
  constexpr float k = 1.0f / 255;
  return {p[0] * k, p[1] * k, p[2] * k, p[3] * k};
}

Rgba Shade(const Rgba& color, const Texels* texture, Vector2 uv) {
  if (!texture) return color;
  Rgba texel = Sample(*texture, uv);
  return {color.r * texel.r, color.g * texel.g, color.b * texel.b, color.a * texel.a};
}

std::uint8_t Channel(float value) {
  return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255 + 0.5f);
}

void Blend(std::uint8_t* p, const Rgba& c) {
  float a = std::clamp(c.a, 0.0f, 1.0f);
  if (a <= 0) return;
  if (a >= 1) {
    p[0] = Channel(c.r), p[1] = Channel(c.g), p[2] = Channel(c.b), p[3] = 255;
    return;
  }
  float keep = 1 - a;
  p[0] = Channel(c.r * a + p[0] / 255.0f * keep);
  p[1] = Channel(c.g * a + p[1] / 255.0f * keep);
  p[2] = Channel(c.b * a + p[2] / 255.0f * keep);
  p[3] = Channel(a + p[3] / 255.0f * keep);
}

// The first pixel whose centre is at or past `edge`, within 0..limit.
int FirstPixel(float edge, int limit) {
  return std::clamp(static_cast<int>(std::ceil(edge - 0.5f)), 0, limit);
}

bool AxisAligned(const ScreenQuad& q) {
  constexpr float e = 1e-3f;
  auto same = [](float a, float b) { return std::abs(a - b) < e; };
  return same(q[0].position.y, q[1].position.y) && same(q[2].position.y, q[3].position.y) &&
         same(q[0].position.x, q[3].position.x) && same(q[1].position.x, q[2].position.x) &&
         q[1].position.x > q[0].position.x && q[3].position.y > q[0].position.y;
}

// Calls visit(pixel, stencil, colour) for each pixel of an axis-aligned quad inside `clip`, the
// corner colours and texture coordinates interpolated bilinearly.
template <class Visit>
void ScanRectangle(const RasterTarget& t, const ScreenQuad& q, const Texels* texture, const ScreenBox& clip,
                   Visit&& visit) {
  float x0 = q[0].position.x, y0 = q[0].position.y, x1 = q[2].position.x, y1 = q[2].position.y;
  int left = FirstPixel(std::max(x0, clip.xMin), t.width),
      right = FirstPixel(std::min(x1, clip.xMax), t.width);
  int bottom = FirstPixel(std::max(y0, clip.yMin), t.height),
      top = FirstPixel(std::min(y1, clip.yMax), t.height);
  bool flat = q[0].color == q[1].color && q[0].color == q[2].color && q[0].color == q[3].color;
  for (int y = bottom; y < top; ++y) {
    float ty = (static_cast<float>(y) + 0.5f - y0) / (y1 - y0);
    Rgba colorLeft = Lerp(Of(q[0].color), Of(q[3].color), ty),
         colorRight = Lerp(Of(q[1].color), Of(q[2].color), ty);
    Vector2 uvLeft = Lerp(q[0].uv, q[3].uv, ty), uvRight = Lerp(q[1].uv, q[2].uv, ty);
    std::size_t row = static_cast<std::size_t>(t.height - 1 - y) * t.width;
    for (int x = left; x < right; ++x) {
      float tx = (static_cast<float>(x) + 0.5f - x0) / (x1 - x0);
      Rgba color = flat ? colorLeft : Lerp(colorLeft, colorRight, tx);
      visit(t.pixels + (row + x) * 4, t.stencil + row + x,
            [&] { return Shade(color, texture, Lerp(uvLeft, uvRight, tx)); });
    }
  }
}

float Edge(Vector2 a, Vector2 b, Vector2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// The same for a triangle, by barycentric weights; pixels on the edge opposite `c` are left to a
// neighbour when `strictC`, so the two halves of a quad do not both draw its diagonal.
template <class Visit>
void ScanTriangle(const RasterTarget& t, const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c,
                  bool strictC, const Texels* texture, const ScreenBox& clip, Visit&& visit) {
  float area = Edge(a.position, b.position, c.position);
  if (area == 0) return;
  float xMin = std::max({std::min({a.position.x, b.position.x, c.position.x}), clip.xMin});
  float xMax = std::min({std::max({a.position.x, b.position.x, c.position.x}), clip.xMax});
  float yMin = std::max({std::min({a.position.y, b.position.y, c.position.y}), clip.yMin});
  float yMax = std::min({std::max({a.position.y, b.position.y, c.position.y}), clip.yMax});
  int left = FirstPixel(xMin, t.width), right = FirstPixel(xMax, t.width);
  int bottom = FirstPixel(yMin, t.height), top = FirstPixel(yMax, t.height);
  for (int y = bottom; y < top; ++y) {
    std::size_t row = static_cast<std::size_t>(t.height - 1 - y) * t.width;
    for (int x = left; x < right; ++x) {
      Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      float wa = Edge(b.position, c.position, p) / area, wb = Edge(c.position, a.position, p) / area;
      float wc = Edge(a.position, b.position, p) / area;
      if (wa < 0 || wb < 0 || wc < 0 || (strictC && wc == 0)) continue;
      auto weigh = [&](float fa, float fb, float fc) { return fa * wa + fb * wb + fc * wc; };
      visit(t.pixels + (row + x) * 4, t.stencil + row + x, [&] {
        Rgba color{weigh(a.color.r, b.color.r, c.color.r), weigh(a.color.g, b.color.g, c.color.g),
                   weigh(a.color.b, b.color.b, c.color.b), weigh(a.color.a, b.color.a, c.color.a)};
        return Shade(color, texture, {weigh(a.uv.x, b.uv.x, c.uv.x), weigh(a.uv.y, b.uv.y, c.uv.y)});
      });
    }
  }
}

template <class Visit>
void Scan(const RasterTarget& t, const ScreenQuad& q, const Texture* texture, const ScreenBox& clip,
          Visit&& visit) {
  Texels texels;
  if (texture) {
    texels = {texture->pixels().data(), texture->width(), texture->height()};
    if (texels.width <= 0 || texels.height <= 0) return;
  }
  const Texels* sampled = texture ? &texels : nullptr;
  if (AxisAligned(q)) return ScanRectangle(t, q, sampled, clip, visit);
  ScanTriangle(t, q[0], q[1], q[2], false, sampled, clip, visit);
  ScanTriangle(t, q[0], q[2], q[3], true, sampled, clip, visit);
}

// A flat-coloured, untextured rectangle (most of a UI: backdrops, panels, buttons): one colour
// blended in integers along each row, the same result as the general path to within rounding.
bool FillFlatRectangle(const RasterTarget& t, const ScreenQuad& q, const Texture* texture,
                       const ScreenBox& clip, std::uint8_t stencilLevel) {
  bool flat = q[0].color == q[1].color && q[0].color == q[2].color && q[0].color == q[3].color;
  if (texture || !flat || !AxisAligned(q)) return false;
  const Color& c = q[0].color;
  int alpha = Channel(c.a);
  if (alpha == 0) return true;
  int left = FirstPixel(std::max(q[0].position.x, clip.xMin), t.width);
  int right = FirstPixel(std::min(q[2].position.x, clip.xMax), t.width);
  int bottom = FirstPixel(std::max(q[0].position.y, clip.yMin), t.height);
  int top = FirstPixel(std::min(q[2].position.y, clip.yMax), t.height);
  const std::uint8_t rgba[4] = {Channel(c.r), Channel(c.g), Channel(c.b), 255};
  const int source[3] = {rgba[0] * alpha, rgba[1] * alpha, rgba[2] * alpha};
  const int keep = 255 - alpha;
  std::uint32_t packed;
  std::memcpy(&packed, rgba, 4);
  for (int y = bottom; y < top; ++y) {
    std::size_t row = static_cast<std::size_t>(t.height - 1 - y) * t.width;
    std::uint8_t* p = t.pixels + (row + left) * 4;
    const std::uint8_t* stencil = t.stencil + row + left;
    if (alpha == 255) {
      for (int x = left; x < right; ++x, p += 4, ++stencil)
        if (*stencil == stencilLevel) std::memcpy(p, &packed, 4);
      continue;
    }
    for (int x = left; x < right; ++x, p += 4, ++stencil) {
      if (*stencil != stencilLevel) continue;
      for (int i = 0; i < 3; ++i) p[i] = static_cast<std::uint8_t>((source[i] + p[i] * keep + 127) / 255);
      p[3] = static_cast<std::uint8_t>(alpha + (p[3] * keep + 127) / 255);
    }
  }
  return true;
}

}  // namespace

ScreenBox ScreenBox::Intersect(const ScreenBox& other) const {
  return {std::max(xMin, other.xMin), std::max(yMin, other.yMin), std::min(xMax, other.xMax),
          std::min(yMax, other.yMax)};
}

void DrawQuad(const RasterTarget& target, const ScreenQuad& quad, const Texture* texture,
              const ScreenBox& clip, std::uint8_t stencilLevel) {
  if (FillFlatRectangle(target, quad, texture, clip, stencilLevel)) return;
  Scan(target, quad, texture, clip,
       [stencilLevel](std::uint8_t* pixel, const std::uint8_t* stencil, auto shade) {
         if (*stencil == stencilLevel) Blend(pixel, shade());
       });
}

void StencilQuad(const RasterTarget& target, const ScreenQuad& quad, const Texture* texture,
                 const ScreenBox& clip, std::uint8_t from, std::uint8_t to) {
  Scan(target, quad, texture, clip, [from, to](std::uint8_t*, std::uint8_t* stencil, auto shade) {
    // The shape is what an alpha test keeps: anything not fully transparent.
    if (*stencil == from && shade().a > 0.001f) *stencil = to;
  });
}

void DrawCoverage(const RasterTarget& target, const PlacedCoverage& coverage, const ScreenQuad& colors,
                  const ScreenBox& clip, std::uint8_t stencilLevel) {
  int xFrom = std::max(FirstPixel(clip.xMin, target.width), coverage.left);
  int xTo = std::min(FirstPixel(clip.xMax, target.width), coverage.left + coverage.width);
  // Screen rows count up; the coverage's rows count down from `top`.
  int yFrom = std::max(FirstPixel(clip.yMin, target.height), coverage.top - coverage.height + 1);
  int yTo = std::min(FirstPixel(clip.yMax, target.height), coverage.top + 1);
  float x0 = colors[0].position.x, y0 = colors[0].position.y;
  float spanX = colors[2].position.x - x0, spanY = colors[2].position.y - y0;
  bool flat = colors[0].color == colors[1].color && colors[0].color == colors[2].color &&
              colors[0].color == colors[3].color;
  for (int y = yFrom; y < yTo; ++y) {
    std::size_t row = static_cast<std::size_t>(target.height - 1 - y) * target.width;
    const std::uint8_t* from = coverage.alpha + static_cast<std::size_t>(coverage.top - y) * coverage.width;
    float ty = spanY != 0 ? std::clamp((static_cast<float>(y) + 0.5f - y0) / spanY, 0.0f, 1.0f) : 0;
    Rgba left = Lerp(Of(colors[0].color), Of(colors[3].color), ty);
    Rgba right = Lerp(Of(colors[1].color), Of(colors[2].color), ty);
    for (int x = xFrom; x < xTo; ++x) {
      std::uint8_t alpha = from[x - coverage.left];
      if (alpha == 0 || target.stencil[row + x] != stencilLevel) continue;
      float tx = spanX != 0 ? std::clamp((static_cast<float>(x) + 0.5f - x0) / spanX, 0.0f, 1.0f) : 0;
      Rgba color = flat ? left : Lerp(left, right, tx);
      color.a *= static_cast<float>(alpha) / 255;
      Blend(target.pixels + (row + x) * 4, color);
    }
  }
}

}  // namespace engine::render
