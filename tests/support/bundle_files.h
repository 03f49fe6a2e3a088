#pragma once

#include <stb_image_write.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/asset_kind.h"
#include "engine/bundle_writer.h"

namespace testsupport {

struct BundleItem {
  std::string path;
  engine::AssetKind kind;
  std::string bytes;
};

// A bundle file's bytes, as `cardshell bundle pack` writes them. Header-only, with stb's image writer
// for the images.
inline std::string MakeBundle(const std::string& name, const std::vector<BundleItem>& items) {
  engine::BundleWriter writer(name);
  for (const auto& item : items) writer.Add(item.path, item.kind, item.bytes);
  return writer.Write();
}

// A width × height image of one RGBA colour, encoded as PNG, or as JPEG when `jpeg`.
inline std::string MakeImage(int width, int height, std::uint32_t rgba, bool jpeg = false) {
  std::vector<std::uint8_t> pixels;
  for (int i = 0; i < width * height; ++i)
    for (int shift : {24, 16, 8, 0}) pixels.push_back(static_cast<std::uint8_t>(rgba >> shift));
  std::string out;
  auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
  };
  if (jpeg)
    stbi_write_jpg_to_func(append, &out, width, height, 4, pixels.data(), 100);
  else
    stbi_write_png_to_func(append, &out, width, height, 4, pixels.data(), width * 4);
  return out;
}

}  // namespace testsupport
