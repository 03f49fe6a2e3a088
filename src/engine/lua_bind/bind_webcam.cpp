// Camera textures, shared between Lua and the raw images that show them. GetPixels32 gives the
// picture as a byte string (4 bytes per pixel, RGBA, rows from the top): a table of 300,000 colours
// a frame would cost more than any script could do with it.
#include <memory>
#include <optional>
#include <string>

#include "engine/lua_bind/engine_bindings.h"
#include "engine/lua_bind/lua_class_builder.h"
#include "engine/lua_bind/lua_shared.h"
#include "engine/raw_image.h"
#include "engine/webcam/web_cam_texture.h"

namespace engine {

void BindWebCam() {
  using W = WebCamTexture;
  BindLuaShared<W>("engine.WebCamTexture");
  LuaClassBuilder<void>("engine.WebCamTexture")
      .Static("new",
              [](std::optional<int> width, std::optional<int> height, std::optional<int> fps) {
                return std::make_shared<W>(width.value_or(0), height.value_or(0), fps.value_or(0));
              })
      .Method("Play", &W::Play)
      .Method("Stop", &W::Stop)
      .Method("GetPixels32",
              [](const W& texture) {
                const auto& pixels = texture.pixels();
                return std::string(reinterpret_cast<const char*>(pixels.data()), pixels.size());
              })
      .Accessor("isPlaying", &W::isPlaying)
      .Accessor("requestedWidth", &W::requestedWidth)
      .Accessor("requestedHeight", &W::requestedHeight)
      .Accessor("requestedFPS", &W::requestedFPS)
      .Accessor("width", &W::width)
      .Accessor("height", &W::height)
      .Accessor("didUpdateThisFrame", &W::didUpdateThisFrame)
      .Accessor("videoRotationAngle", &W::videoRotationAngle)
      .Accessor("videoVerticallyMirrored", &W::videoVerticallyMirrored);
  LuaClassBuilder<RawImage>().Accessor(
      "texture",
      [](const RawImage& image) {
        return std::const_pointer_cast<W>(std::dynamic_pointer_cast<const W>(image.texture()));
      },
      [](RawImage& image, std::shared_ptr<W> texture) { image.setTexture(std::move(texture)); });
}

}  // namespace engine
