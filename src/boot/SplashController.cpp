#include "boot/SplashController.h"

#include "engine/engine.h"
#include "engine/tween.h"

namespace Runtime {

void SplashController::Start() {
  auto loadUpgrade = [] { engine::Engine::Get().world().LoadScene("Upgrade"); };
  if (!logo) {
    loadUpgrade();  // a splash built without its logo still moves on
    return;
  }
  logo->setColor({1, 1, 1, 0});
  engine::DOColor(*logo, {1, 1, 1, 1}, kFadeSeconds)->OnComplete(loadUpgrade);
}

}  // namespace Runtime
