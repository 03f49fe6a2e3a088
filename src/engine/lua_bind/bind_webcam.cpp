// Camera textures, shared between Lua and the raw images that show them. GetPixels32 gives the
// picture as a byte string (4 bytes per pixel, RGBA, rows from the top): a table of 300,000 colours
// a frame would cost more than any script could do with it.
// engine.QrCode.Encode(text, side) makes the picture of a code to show on the screen: a
// Texture2D the engine keeps, as an asset left by an unloaded bundle, while a raw image shows it.
// A raw image's texture is a camera texture or a Texture2D.
#include <memory>
#include <optional>
#include <string>

#include "engine/asset_store.h"
#include "engine/engine.h"
#include "engine/lua_bind/engine_bindings.h"
#include "engine/lua_bind/lua_class_builder.h"
#include "engine/lua_bind/lua_shared.h"
#include "engine/raw_image.h"
#include "engine/webcam/qr_encoder.h"
#include "engine/webcam/web_cam_texture.h"

namespace engine {
namespace {

// What a raw image shows, as Lua sees it: a camera texture (a shared handle) or a Texture2D (an
// engine object, kept alive by the image that shows it).
struct ShownTexture {
  std::shared_ptr<const Texture> texture;
};

}  // namespace

template <>
struct ValueConvert<ShownTexture> {
  static void ToLua(lua_State* L, const ShownTexture& shown) {
    if (auto camera = std::dynamic_pointer_cast<const WebCamTexture>(shown.texture))
      return ValueConvert<std::shared_ptr<const WebCamTexture>>::ToLua(L, camera);
    LuaPushObject(L, const_cast<Texture2D*>(dynamic_cast<const Texture2D*>(shown.texture.get())));
  }
  static ShownTexture FromLua(lua_State* L, int index) {
    if (auto camera = LuaTestShared(L, index, typeid(WebCamTexture)))
      return {std::static_pointer_cast<const WebCamTexture>(camera)};
    Texture2D* picture = ValueConvert<Texture2D*>::FromLua(L, index);
    return {picture ? SharedFrom(*picture) : nullptr};
  }
};

namespace {

Ref<Texture2D> EncodeQrCodeTexture(const std::string& text, int side) {
  auto texture = QrCodeTexture(text, side);
  Ref<Texture2D> made = texture.get();
  Engine::Get().assets().Adopt(std::move(texture));
  return made;
}

}  // namespace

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
      "texture", [](const RawImage& image) { return ShownTexture{image.texture()}; },
      [](RawImage& image, ShownTexture shown) { image.setTexture(std::move(shown.texture)); });
  LuaClassBuilder<void>("engine.QrCode").Static("Encode", &EncodeQrCodeTexture);
}

}  // namespace engine
