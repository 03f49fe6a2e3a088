#include "upgrade/UpgradeScene.h"

#include "engine/graphic.h"
#include "engine/slider.h"
#include "engine/text.h"
#include "engine/type_builder.h"
#include "engine/ui/canvas_scaler.h"
#include "upgrade/ResUpgrade.h"
#include "upgrade/UpdateErrorTip.h"
#include "upgrade/UpdateTip.h"

namespace Runtime {
namespace {

engine::GameObject* UiObject(const std::string& name, engine::GameObject* parent, engine::Vector2 size,
                             engine::Vector2 position) {
  auto object = engine::GameObject::Create(name, parent);
  object->transform().sizeDelta = size;
  object->transform().anchoredPosition = position;
  return object;
}

}  // namespace

void RegisterUpgradeComponents() {
  static const bool registered = [] {
    auto& registry = engine::TypeRegistry::Instance();
    registry.Register<UpdateTip, engine::Component>("Runtime.UpdateTip")
        .Field("txtRemoteVersion", &UpdateTip::txtRemoteVersion)
        .Field("txtNowVersion", &UpdateTip::txtNowVersion)
        .Field("txtRemoteSize", &UpdateTip::txtRemoteSize)
        .Field("txtUpdateTip", &UpdateTip::txtUpdateTip)
        .Field("btnLater", &UpdateTip::btnLater)
        .Field("btnNow", &UpdateTip::btnNow)
        .Field("btnClose", &UpdateTip::btnClose);
    registry.Register<UpdateErrorTip, engine::Component>("Runtime.UpdateErrorTip")
        .Field("txtTip", &UpdateErrorTip::txtTip)
        .Field("btnRetry", &UpdateErrorTip::btnRetry)
        .Field("btnClose", &UpdateErrorTip::btnClose);
    return true;
  }();
  (void)registered;
}

void BuildUpgradeScene() {
  RegisterUpgradeComponents();
  auto* canvas = UiObject("Canvas", nullptr, {1280, 720}, {0, 0});
  engine::AddDesignCanvas(*canvas, {1280, 720});

  auto* bar = UiObject("ProgressBar", canvas, {800, 24}, {0, -260});
  auto slider = bar->AddComponent<engine::Slider>();
  auto* marker = UiObject("ProgressMarker", bar, {32, 32}, {0, 0});
  marker->AddComponent<engine::Image>()->setSprite("progress_marker");
  bar->SetActive(false);

  auto line = UiObject("ProgressText", canvas, {800, 30}, {0, -300})->AddComponent<engine::Text>();
  auto* spinner = UiObject("Spinner", canvas, {64, 64}, {0, -260});
  spinner->AddComponent<engine::Image>()->setSprite("spinner");

  auto controller = engine::GameObject::Create("ResUpgrade")->AddComponent<ResUpgrade>();
  controller->imageProgress = slider;
  controller->textProgressInfo = line;
  controller->effProgress = marker;
  controller->imageCircle = spinner;
}

}  // namespace Runtime
