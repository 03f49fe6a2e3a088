#include "app/scenes.h"

#include "boot/SplashController.h"
#include "engine/engine.h"
#include "engine/graphic.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/ui_objects.h"
#include "upgrade/UpgradeScene.h"

namespace app {

void RegisterScenes() {
  auto& world = engine::Engine::Get().world();
  world.RegisterScene(kSplashScene, [] {
    auto canvas = engine::GameObject::Create("Canvas");
    engine::AddDesignCanvas(*canvas, {1280, 720});
    engine::AddPlainImage(*engine::UiCover("Background", canvas.get()), Runtime::kTableFelt);
    auto logo = engine::UiObject("Logo", canvas.get(), {200, 280}, {0, 40})->AddComponent<engine::Image>();
    logo->setSprite("logo");
    engine::AddLabel(*engine::UiObject("Name", canvas.get(), {600, 80}, {0, -170}), "cardshell", 56,
                     {0.98f, 0.80f, 0.30f, 1}, engine::TextAnchor::MiddleCenter, engine::FontStyle::Bold);
    engine::GameObject::Create("SplashController")->AddComponent<Runtime::SplashController>()->logo = logo;
  });
  world.RegisterScene("Upgrade", [] { Runtime::BuildUpgradeScene(); });
}

}  // namespace app
