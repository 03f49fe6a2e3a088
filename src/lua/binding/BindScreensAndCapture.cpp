// Runtime.EasyWebCamTexture: its public fields are the property table's; the rest is bound here.
// GetPixels32 gives the scan buffer as a byte string (RGBA, 4 bytes per pixel), nil without a
// camera; onScanCompleted takes a Lua function, called with the text or nil.
// Runtime.ScreenShotUtil.ScreenCaptureByUI(rect, savePath) starts the capture at once and gives
// its engine.Coroutine (IsDone once the file is written, or once the capture was given up).
#include <optional>
#include <string>

#include "engine/lua_bind/lua_class_builder.h"
#include "engine/lua_bind/lua_containers.h"
#include "engine/lua_bind/lua_routine.h"
#include "engine/lua_bind/lua_shared.h"
#include "lua/binding/HostBindings.h"
#include "ui/EasyWebCamTexture.h"
#include "ui/ScreenShotUtil.h"
#include "ui/UiComponentTypes.h"

namespace Runtime {

void BindScreensAndCapture() {
  RegisterUiComponentTypes();
  using E = EasyWebCamTexture;
  engine::LuaClassBuilder<E>()
      .Method("GetPixels32",
              [](E& scanner) -> std::optional<std::string> {
                const auto* colors = scanner.GetPixels32();
                if (!colors) return std::nullopt;
                return std::string(reinterpret_cast<const char*>(colors->data()),
                                   colors->size() * sizeof(engine::Color32));
              })
      .Method("Reset", &E::Reset)
      .Method("FromPhotoLibrary", &E::FromPhotoLibrary)
      .Accessor("WCTexture", &E::WCTexture)
      .Accessor("DidUpdateThisFrame", &E::DidUpdateThisFrame)
      .Accessor("ScanWidth", &E::ScanWidth)
      .Accessor("ScanHeight", &E::ScanHeight)
      .Accessor(
          "onScanCompleted", [](const E& scanner) { return scanner.onScanCompleted; },
          [](E& scanner, E::ScanCompleted callback) { scanner.onScanCompleted = std::move(callback); });
  engine::LuaClassBuilder<void>("Runtime.ScreenShotUtil")
      .Static("ScreenCaptureByUI", [](engine::GameObject* rect, const std::string& savePath) {
        return ScreenShotUtil::ScreenCaptureByUI(rect, savePath);
      });
}

}  // namespace Runtime
