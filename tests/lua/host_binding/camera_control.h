#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "engine/lua_bind/lua_class_builder.h"
#include "support/fed_camera.h"
#include "support/qr_picture.h"
#include "ui/EasyWebCamTexture.h"

namespace hostbindingtest {

// The camera the scanner's Lua tests hold: the global class `CameraControl`. Feed(text, width,
// height) hands the camera a picture with the code of `text` (nil: none); AwaitHandBack(scanner)
// returns once the scanner's reader has given its frame back, AwaitScan(scanner) once it has read
// a code (the next frame reports it); both wait on the scanner's flags, not on time.
inline std::shared_ptr<testsupport::FedCamera>& TestCamera() {
  static auto camera = std::make_shared<testsupport::FedCamera>();
  return camera;
}

inline void RegisterCameraControl() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  using Scanner = Runtime::EasyWebCamTexture;
  engine::LuaClassBuilder<void>("CameraControl")
      .Static("Feed",
              [](std::optional<std::string> text, int width, int height) {
                int side = std::min(width, height) * 3 / 4;
                TestCamera()->Feed(text ? testsupport::QrPicture(*text, width, height, 4, 4, side)
                                        : testsupport::BlankPicture(width, height));
              })
      .Static("AwaitHandBack", [](Scanner* scanner) { scanner->canScan().wait(1); })
      .Static("AwaitScan", [](Scanner* scanner) { scanner->isCompleted().wait(0); });
}

// A fresh camera for a case, given to its engine.
inline void UseTestCamera() {
  TestCamera() = std::make_shared<testsupport::FedCamera>();
  engine::Engine::Get().app().setCameraSource(TestCamera());
}

}  // namespace hostbindingtest
