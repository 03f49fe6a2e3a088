#include "upgrade/UpgradeScene.h"

#include "engine/graphic.h"
#include "engine/slider.h"
#include "engine/text.h"
#include "engine/type_builder.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/ui_objects.h"
#include "upgrade/ResUpgrade.h"
#include "upgrade/UpdateErrorTip.h"
#include "upgrade/UpdateTip.h"

namespace Runtime {
namespace {

using engine::UiObject;

const engine::Color kDeepFelt{0.02f, 0.12f, 0.08f, 1};
const engine::Color kGold{0.98f, 0.80f, 0.30f, 1};
const engine::Color kPale{0.85f, 0.95f, 0.90f, 1};

// The table behind the bar: the felt, the title and a hand of cards.
void BuildTable(engine::GameObject* canvas) {
  engine::AddPlainImage(*engine::UiCover("Background", canvas), kTableFelt);
  engine::AddLabel(*UiObject("Title", canvas, {900, 96}, {0, 200}), "cardshell", 72, kGold,
                   engine::TextAnchor::MiddleCenter, engine::FontStyle::Bold);
  engine::AddLabel(*UiObject("Subtitle", canvas, {900, 40}, {0, 135}), "card room", 28, kPale);
  const char* cards[] = {"A\u2660", "K\u2665", "Q\u2666", "J\u2663", "10\u2660"};
  for (int i = 0; i < 5; ++i) {
    auto* card = UiObject("Card", canvas, {96, 134}, {static_cast<float>(i - 2) * 116, 10});
    engine::AddPlainImage(*card, {1, 1, 1, 1});
    bool red = i == 1 || i == 2;
    engine::AddLabel(*UiObject("Face", card, {96, 134}, {0, 0}), cards[i], 34,
                     red ? engine::Color{0.80f, 0.10f, 0.12f, 1} : engine::Color{0.08f, 0.08f, 0.10f, 1},
                     engine::TextAnchor::MiddleCenter, engine::FontStyle::Bold);
  }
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
  BuildTable(canvas);

  auto* bar = UiObject("ProgressBar", canvas, {800, 24}, {0, -240});
  engine::AddPlainImage(*bar, kDeepFelt);
  auto slider = bar->AddComponent<engine::Slider>();
  auto* fill = UiObject("Fill", bar, {0, 0}, {0, 0});
  engine::AddPlainImage(*fill, kGold);
  slider->setFillRect(fill);
  // The controller moves the marker by the bar's width times the progress: from the left edge.
  auto* marker = UiObject("ProgressMarker", bar, {32, 32}, {0, 0});
  marker->transform().anchorMin = marker->transform().anchorMax = {0, 0.5f};
  marker->AddComponent<engine::Image>()->setSprite("progress_marker");
  bar->SetActive(false);

  auto line = engine::AddLabel(*UiObject("ProgressText", canvas, {800, 30}, {0, -285}), "", 22, kPale);
  auto* spinner = UiObject("Spinner", canvas, {64, 64}, {0, -240});
  spinner->AddComponent<engine::Image>()->setSprite("spinner");

  auto controller = engine::GameObject::Create("ResUpgrade")->AddComponent<ResUpgrade>();
  controller->imageProgress = slider;
  controller->textProgressInfo = line;
  controller->effProgress = marker;
  controller->imageCircle = spinner;
}

}  // namespace Runtime
