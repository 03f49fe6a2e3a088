/*
 * Registers the webcam component under its name, with the three picture switches and the frame
 * rate as plain fields. A static's initializer holds the work, so only the first call does it.
 */
#include "ui/UiComponentTypes.h"

#include "engine/type_builder.h"
#include "ui/EasyWebCamTexture.h"

namespace Runtime {

void RegisterUiComponentTypes() {
  static const bool registered = [] {
    auto& registry = engine::TypeRegistry::Instance();
    registry.Register<EasyWebCamTexture, engine::Component>("Runtime.EasyWebCamTexture")
        .Field("isRotate", &EasyWebCamTexture::isRotate)
        .Field("isResize", &EasyWebCamTexture::isResize)
        .Field("isFlip", &EasyWebCamTexture::isFlip)
        .Field("fps", &EasyWebCamTexture::fps);
    return true;
  }();
  (void)registered;
}

}  // namespace Runtime
