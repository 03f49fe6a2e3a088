#include "upgrade/ResUpgrade.h"

#include <algorithm>
#include <limits>

#include "boot/AppConfiguration.h"
#include "boot/AppMain.h"
#include "boot/ScreenClickEffect.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "resources/ResourceModule.h"

namespace Runtime {

void ResUpgrade::Start() {
  ReportBootUpEvent(BootUpEventName_Start, 0);
  swTotal.Restart();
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
  if (endAction_) {
    endAction_();
    return;
  }
  auto* appMain = engine::GameObject::Create("AppMain");
  appMain->AddComponent<AppMain>();
  appMain->AddComponent<ResourceModule>();
  appMain->AddComponent<ScreenClickEffect>();
  ReportBootUpEvent(BootUpEventName_Finish, static_cast<std::int32_t>(swTotal.ElapsedMilliseconds()));
  swTotal.Stop();
}

namespace {

// Joins a base address and a path with one "/" between them (an empty base gives the path alone).
std::string JoinUrl(const std::string& base, const std::string& path) {
  if (base.empty()) return path;
  return base.back() == '/' ? base + path : base + "/" + path;
}

std::string ForwardSlashes(std::string text) {
  std::replace(text.begin(), text.end(), '\\', '/');
  return text;
}

}  // namespace

std::string ResUpgrade::RemoteConfigUrl() const {
  return ForwardSlashes(AppConfiguration::Instance().GetServerInfo() + "/version");
}

std::string ResUpgrade::UpgradeBaseUrl() const {
  return ForwardSlashes(JoinUrl(AppConfiguration::Instance().GetUpgradeUrl(), "Packs/Upgrade"));
}

std::string ResUpgrade::RemoteManifestUrl() const {
  return ForwardSlashes(UpgradeBaseUrl() + "/" + ResourceModule::GetPlatformName().value_or("") +
                        "/version.json");
}

std::string ResUpgrade::PackFileUrl(const std::string& fileName) const {
  return UpgradeBaseUrl() + "/" + ResourceModule::GetPlatformName().value_or("") + "/" + fileName;
}

std::string ResUpgrade::PackConfigUrl() const {
  return JoinUrl(AppConfiguration::Instance().GetUpgradeUrl(), "Packs/Config");
}

void ResUpgrade::UpdateProgress(float percent) {
  if (imageProgress) imageProgress->setValue(percent);
  if (auto* marker = effProgress.get(); marker && imageProgress) {
    auto width = imageProgress->gameObject()->transform().sizeDelta.x;
    marker->transform().anchoredPosition.x = width * percent;
  }
}

void ResUpgrade::ShowInfo(const std::string& text) {
  if (textProgressInfo) textProgressInfo->setText(text);
}

void ResUpgrade::ShowRetryWindow(const std::string& text) {
  StopAllCoroutines();
  engine::Log::Error(text);
}

void ResUpgrade::SaveTempFiles() {}

bool ResUpgrade::CheckInternetReachability() { return true; }

}  // namespace Runtime
