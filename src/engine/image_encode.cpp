#include "engine/image_encode.h"

#include <stb_image_write.h>

#include <cstddef>
#include <stdexcept>

namespace engine {
namespace {

void Append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

void Check(std::span<const std::uint8_t> pixels, int width, int height, int channels) {
  if (width <= 0 || height <= 0 || (channels != 3 && channels != 4) ||
      pixels.size() < static_cast<std::size_t>(width) * height * channels)
    throw std::invalid_argument("no " + std::to_string(width) + "x" + std::to_string(height) + " image of " +
                                std::to_string(channels) + " channels in " + std::to_string(pixels.size()) +
                                " bytes");
}

std::string Written(int status, std::string out, const char* format) {
  if (!status) throw std::runtime_error(std::string("the ") + format + " encoder failed");
  return out;
}

}  // namespace

std::string EncodePng(std::span<const std::uint8_t> pixels, int width, int height, int channels) {
  Check(pixels, width, height, channels);
  std::string out;
  int status = stbi_write_png_to_func(Append, &out, width, height, channels, pixels.data(), width * channels);
  return Written(status, std::move(out), "PNG");
}

std::string EncodeJpeg(std::span<const std::uint8_t> pixels, int width, int height, int channels,
                       int quality) {
  Check(pixels, width, height, channels);
  std::string out;
  int status = stbi_write_jpg_to_func(Append, &out, width, height, channels, pixels.data(), quality);
  return Written(status, std::move(out), "JPEG");
}

}  // namespace engine
