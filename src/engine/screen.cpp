#include "engine/screen.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

std::string SizeText(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

}  // namespace

void Screen::SetResolution(int width, int height) {
  if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide)
    throw std::invalid_argument("screen size " + SizeText(width, height) + " out of range (1 to " +
                                std::to_string(kMaxImageSide) + " pixels a side)");
  width_ = width;
  height_ = height;
  std::vector<std::uint8_t>().swap(pixels_);
  ++drawCount_;
}

std::vector<std::uint8_t>& Screen::Pixels() const {
  if (pixels_.empty()) {
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0);
    for (std::size_t i = 3; i < pixels_.size(); i += 4) pixels_[i] = 255;
  }
  return pixels_;
}

Color32 Screen::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_)
    throw std::out_of_range("screen point (" + std::to_string(x) + ", " + std::to_string(y) +
                            ") outside the " + SizeText(width_, height_) + " screen");
  const std::uint8_t* p = &Pixels()[(static_cast<std::size_t>(height_ - 1 - y) * width_ + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

DecodedImage Screen::ReadPixels(int x, int y, int w, int h) const {
  if (w <= 0 || h <= 0 || x < 0 || y < 0 || x > width_ - w || y > height_ - h)
    throw std::out_of_range("cannot read the " + SizeText(w, h) + " pixels at (" + std::to_string(x) + ", " +
                            std::to_string(y) + ") of the " + SizeText(width_, height_) + " screen");
  DecodedImage image{w, h, {}};
  image.rgba.resize(static_cast<std::size_t>(w) * h * 4);
  std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
  for (int row = 0; row < h; ++row) {
    // Image row 0 is the rectangle's top row.
    std::size_t screenRow = static_cast<std::size_t>(height_ - (y + h - row));
    const std::uint8_t* from = &Pixels()[(screenRow * width_ + x) * 4];
    std::copy(from, from + rowBytes, image.rgba.begin() + static_cast<std::ptrdiff_t>(row * rowBytes));
  }
  return image;
}

}  // namespace engine
