#include "upgrade/UpgradeScene.h"

#include <nlohmann/json.hpp>

#include "engine/graphic.h"
#include "engine/slider.h"
#include "engine/template.h"
#include "engine/text.h"
#include "upgrade/ResUpgrade.h"
#include "upgrade/UpdateErrorTip.h"
#include "upgrade/UpdateTip.h"

namespace Runtime {
namespace {

using nlohmann::json;

// A referenced component of the template, or none when the field is absent.
template <class T>
void ReadRef(engine::Ref<T>& field, const json& fields, const char* name,
             const engine::TemplateContext& context) {
  if (fields.contains(name)) field = &context.ComponentOf<T>(fields[name]);
}

void ReadUpdateTip(UpdateTip& tip, const json& fields, const engine::TemplateContext& context) {
  ReadRef(tip.txtRemoteVersion, fields, "txtRemoteVersion", context);
  ReadRef(tip.txtNowVersion, fields, "txtNowVersion", context);
  ReadRef(tip.txtRemoteSize, fields, "txtRemoteSize", context);
  ReadRef(tip.txtUpdateTip, fields, "txtUpdateTip", context);
  ReadRef(tip.btnLater, fields, "btnLater", context);
  ReadRef(tip.btnNow, fields, "btnNow", context);
  ReadRef(tip.btnClose, fields, "btnClose", context);
}

void ReadUpdateErrorTip(UpdateErrorTip& tip, const json& fields, const engine::TemplateContext& context) {
  ReadRef(tip.txtTip, fields, "txtTip", context);
  ReadRef(tip.btnRetry, fields, "btnRetry", context);
  ReadRef(tip.btnClose, fields, "btnClose", context);
}

engine::GameObject* UiObject(const std::string& name, engine::GameObject* parent, engine::Vector2 size,
                             engine::Vector2 position) {
  auto object = engine::GameObject::Create(name, parent);
  object->transform().sizeDelta = size;
  object->transform().anchoredPosition = position;
  return object;
}

}  // namespace

void RegisterUpgradeComponents() {
  auto& registry = engine::ComponentRegistry::Instance();
  registry.Register<UpdateTip>("UpdateTip", ReadUpdateTip);
  registry.Register<UpdateErrorTip>("UpdateErrorTip", ReadUpdateErrorTip);
}

void BuildUpgradeScene() {
  RegisterUpgradeComponents();
  auto* canvas = UiObject("Canvas", nullptr, {1280, 720}, {0, 0});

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
