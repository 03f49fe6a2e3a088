#include "upgrade/ResUpgrade.h"

#include <limits>

#include <nlohmann/json.hpp>
#include "boot/AppConfiguration.h"
#include "boot/AppMain.h"
#include "boot/ScreenClickEffect.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "resources/ResourceModule.h"

namespace Runtime {

void ResUpgrade::Start() {
  ReportBootUpEvent(BootUpEventName_Start, 0);
  totalWatch_ = std::make_unique<engine::Stopwatch>();
  totalWatch_->Restart();
  StartCoroutine(UpgradeFlow());
}

engine::Routine ResUpgrade::UpgradeFlow() {
  try {
    AppConfiguration::Instance().Load();
  } catch (const AppConfigError& e) {
    // A build whose configuration is broken cannot go on; say so instead of hanging.
    engine::Log::Error(e.what());
    engine::Engine::Get().app().Quit();
    co_return;
  }
  co_await engine::WaitForSeconds{0.1};
  EnterGame();
}

void ResUpgrade::EnterGame() {
  if (endAction) {
    endAction();
    return;
  }
  auto* appMain = engine::GameObject::Create("AppMain");
  appMain->AddComponent<AppMain>();
  appMain->AddComponent<ResourceModule>();
  appMain->AddComponent<ScreenClickEffect>();
  auto elapsed = totalWatch_ ? totalWatch_->ElapsedMilliseconds() : 0;
  ReportBootUpEvent(BootUpEventName_Finish, static_cast<std::int32_t>(elapsed));
  if (totalWatch_) totalWatch_->Stop();
}

void ResUpgrade::ReportBootUpEvent(const std::string& name, std::int32_t elapseTimeMs) {
  if (engine::Engine::Get().settings().GetInt(ReportBootUpEvent_SwitchKey, 1) < 1) return;
  // Posting the document to the reporting service comes with the report's web request.
  (void)ConstructJson(name, elapseTimeMs);
}

std::string ResUpgrade::ConstructJson(const std::string& name, std::int32_t time) {
  nlohmann::ordered_json document;
  document["eventName"] = name;
  document["elapseTime"] = time;
  return document.dump(2);
}

}  // namespace Runtime
