#include "engine/image_decode.h"

#include <stb_image.h>

#include <climits>
#include <memory>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error("not a readable image: " + what); }

const stbi_uc* Data(std::string_view bytes) { return reinterpret_cast<const stbi_uc*>(bytes.data()); }

}  // namespace

DecodedImage DecodeImage(std::string_view bytes) {
  if (bytes.size() > INT_MAX) Fail("larger than " + std::to_string(INT_MAX) + " bytes");
  const int length = static_cast<int>(bytes.size());
  int width = 0, height = 0, channels = 0;
  if (!stbi_info_from_memory(Data(bytes), length, &width, &height, &channels)) Fail(stbi_failure_reason());
  if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide ||
      static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) > kMaxImagePixels)
    Fail(std::to_string(width) + "x" + std::to_string(height) + " pixels is more than the engine takes");
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
      stbi_load_from_memory(Data(bytes), length, &width, &height, &channels, 4), stbi_image_free);
  if (!pixels) Fail(stbi_failure_reason());
  DecodedImage image;
  image.width = width;
  image.height = height;
  image.rgba.assign(pixels.get(), pixels.get() + static_cast<std::size_t>(width) * height * 4);
  return image;
}

}  // namespace engine
