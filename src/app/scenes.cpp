#include "app/scenes.h"

#include "boot/SplashController.h"
#include "engine/engine.h"
#include "engine/graphic.h"
#include "engine/ui/canvas_scaler.h"
#include "upgrade/UpgradeScene.h"

namespace app {

void RegisterScenes() {
  auto& world = engine::Engine::Get().world();
  world.RegisterScene(kSplashScene, [] {
    auto canvas = engine::GameObject::Create("Canvas");
    engine::AddDesignCanvas(*canvas, {1280, 720});
    auto logo = engine::GameObject::Create("Logo", canvas)->AddComponent<engine::Image>();
    logo->setSprite("logo");
    engine::GameObject::Create("SplashController")->AddComponent<Runtime::SplashController>()->logo = logo;
  });
  world.RegisterScene("Upgrade", [] { Runtime::BuildUpgradeScene(); });
}

}  // namespace app
