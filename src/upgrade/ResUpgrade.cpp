#include "upgrade/ResUpgrade.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <limits>

#include "boot/AppConfiguration.h"
#include "boot/AppMain.h"
#include "boot/BootOutcome.h"
#include "boot/ScreenClickEffect.h"
#include "engine/engine.h"
#include "engine/graphic.h"
#include "engine/log.h"
#include "engine/template.h"
#include "engine/tween.h"
#include "localization/LocalizationManager.h"
#include "resources/ResourceModule.h"
#include "resources/UpgradeAddress.h"
#include "sdk/NativeInterface.h"
#include "sdk/ZanuSDKAnalysis.h"
#include "upgrade/StagingCleanup.h"
#include "upgrade/UpdateErrorTip.h"
#include "upgrade/UpdateTip.h"
#include "upgrade/UpgradeScene.h"
#include "upgrade/VersionManager.h"

namespace Runtime {
namespace {

std::string L(const std::string& text) { return LocalizationManager::Instance().Get(text); }

void Analytics(const std::string& eventName) {
  ZanuSDK::ZanuSDKAnalysis::AddAppsFlyerCustomEvent(eventName, "");
}

// Reads appconfig.json; false when the build's configuration is broken (logged, the app quits:
// the flow cannot go on without it).
bool LoadConfiguration() {
  try {
    AppConfiguration::Instance().Load();
    return true;
  } catch (const AppConfigError& e) {
    engine::Log::Error(e.what());
    ReportBootOutcome({BootOutcome::Kind::Quit, ""});
    engine::Engine::Get().app().Quit();
    return false;
  }
}

std::string HistoryLanguage() {
  auto language = engine::Engine::Get().settings().GetString(LocalizationManager::KEY_FIRST_LANGUAGE);
  if (language.empty()) language = LocalizationManager::Instance().CheckFirstLanguage();
  return language;
}

std::string PlatformName() { return ResourceModule::GetPlatformName().value_or(""); }

// A dialog made from a built-in template under "Canvas", or none (logged) when the template is
// missing or broken.
template <class T>
engine::Ref<T> ShowDialog(const char* templateName) {
  RegisterUpgradeComponents();
  try {
    auto canvas = engine::Engine::Get().world().Find("Canvas");
    auto dialog = engine::InstantiateResource(templateName, canvas);
    if (auto component = dialog->GetComponent<T>()) return component;
    engine::Destroy(dialog);
    engine::Log::Error(std::string("template ") + templateName + " has no dialog component");
  } catch (const engine::TemplateError& e) {
    engine::Log::Error(e.what());
  }
  return nullptr;
}

// The resources are below the lowest version the server supports: only a new app from the store
// helps. The button opens the store page and quits.
void ShowStoreUpdate() {
  engine::Log::Info("进入强更环节 " + AppConfiguration::Instance().Remote().StoreUrl().value_or(""));
  NativeInterface::ShowAlertDialogOK(L("提示"), L("有大包更新啦，快下载吧！"), L("确定"), [] {
    auto& app = engine::Engine::Get().app();
    if (const auto& url = AppConfiguration::Instance().Remote().StoreUrl()) {
      app.OpenURL(*url);
      ReportBootOutcome({BootOutcome::Kind::StoreUpdate, *url});
    } else {
      engine::Log::Error(
          "No store address (\"store_url\") in the remote configuration: cannot open the store");
      ReportBootOutcome({BootOutcome::Kind::Quit, ""});
    }
    app.Quit();
  });
}

float RemoteSizeInMegabytes() {
  std::int64_t bytes = 0;
  if (auto remote = VersionManager::remoteVersionInfo())
    for (const auto& asset : remote->assets) bytes += asset.size;
  return static_cast<float>(bytes) * 0.0009765625f * 0.0009765625f;
}

void ShowUpdateTip(ResUpgrade& controller) {
  auto tip = ShowDialog<UpdateTip>("GameUpgrade/UpdateTip");
  if (!tip) return;
  auto local = VersionManager::localVersionInfo();
  auto remote = VersionManager::remoteVersionInfo();
  engine::Ref<ResUpgrade> self(&controller);
  UpdateContent content;
  content.isForceUpdate = true;
  content.updateSize = RemoteSizeInMegabytes();
  content.curVersion = local ? local->resVer : "";
  content.remoteVersion = remote ? remote->resVer : "";
  content.laterFunc = [self] {
    if (!self) return;
    self->UpdateProgress(1);
    self->EnterGame();
  };
  content.nowFunc = [self] {
    if (self) self->StartCoroutine(self->DownLoadRes());
  };
  tip->SetTip(std::move(content));
}

// A boot after an install cut short once its manifest was in place finds the staging still there;
// the local manifest tells which of it is finished.
void ClearFinishedStaging() {
  if (auto local = VersionManager::localVersionInfo())
    RemoveFinishedStaging(ResourceModule::GetPersistentDataPath(), local->resVer);
}

void SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void ResUpgrade::Start() {
  Analytics("Hotfix_page");
  ReportBootUpEvent(BootUpEventName_Start, 0);
  swTotal.Restart();
  if (auto* circle = imageCircle.get()) {
    auto to = circle->transform().localEulerAngles;
    to.z -= 360;
    engine::DOLocalRotate(*circle, to, 0.5f)->SetEase(engine::Ease::Linear)->SetLoops(-1);
  }
  StartCoroutine(UpgradeFlow());
}

engine::Routine ResUpgrade::UpgradeFlow() {
  if (!LoadConfiguration()) co_return;
  auto& configuration = AppConfiguration::Instance();
  if (configuration.IsLocalProduction()) engine::Log::SetEnabled(false);
  if (!configuration.Current().useRemoteConfig) {
    engine::Log::Info("use local configuration.");
  } else {
    ShowInfo("Download remote configuration...");
    co_await DownloadRemoteConfig();
  }

  ShowInfo("Loading language...");
  auto language = HistoryLanguage();
  engine::Log::Info("historyLanguage " + language);
  auto& localization = LocalizationManager::Instance();
  co_await localization.SwitchLanguage(language);
  if (localization.HasError())
    co_return ShowRetryWindow(
        fmt::format("Download language[{0}] failed. Please check your network connection.", language));

  if (configuration.Current().isOpenUpgrade) {
    auto url = RemoteManifestUrl();
    ShowInfo("Checking version...");
    UpdateProgress(0);
    Analytics("Patch_Check");
    co_await VersionManager::CheckVersion(url);
    ClearFinishedStaging();
    if (VersionManager::HasError()) co_return ShowRetryWindow("Download Version error:" + url);
    if (!VersionManager::HasNewResVersion()) {
      engine::Log::Info("没有新版本");
      ShowInfo("Version up to date, ready to enter game");
      UpdateProgress(1);
    } else {
      SetShown(imageCircle.get(), false);
      SetShown(imageProgress ? imageProgress->gameObject() : nullptr, true);
      if (VersionManager::IsTooLow()) co_return ShowStoreUpdate();
      ShowInfo("Start download");
      if (VersionManager::IsSentientUpgrade()) co_return ShowUpdateTip(*this);
      co_await DownLoadRes(PlatformName());
    }
  } else {
    co_await VersionManager::LoadLocalVersionInfo();
    ClearFinishedStaging();
    ShowInfo("Ready to enter game");
    UpdateProgress(1);
  }
  co_await engine::WaitForSeconds{0.1};
  EnterGame();
}

void ResUpgrade::EnterGame() {
  if (endAction_) {
    endAction_();
    return;
  }
  auto appMain = engine::GameObject::Create("AppMain");
  appMain->AddComponent<AppMain>();
  appMain->AddComponent<ResourceModule>();
  appMain->AddComponent<ScreenClickEffect>();
  ReportBootUpEvent(BootUpEventName_Finish, static_cast<std::int32_t>(swTotal.ElapsedMilliseconds()));
  swTotal.Stop();
}

std::string ResUpgrade::RemoteConfigUrl() const {
  return ForwardSlashes(AppConfiguration::Instance().GetServerInfo() + "/version");
}

std::string ResUpgrade::UpgradeBaseUrl() const {
  // Shared with the bytes loader, whose downloads come from the same folder.
  return Runtime::UpgradeBaseUrl();
}

std::string ResUpgrade::RemoteManifestUrl() const {
  return ForwardSlashes(UpgradeBaseUrl() + "/" + PlatformName() + "/version.json");
}

std::string ResUpgrade::PackFileUrl(const std::string& fileName) const {
  return UpgradeBaseUrl() + "/" + PlatformName() + "/" + fileName;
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
  unpackCount = {};
  if (auto window = ShowDialog<UpdateErrorTip>("GameUpgrade/UpdateErrorTip")) {
    window->SetTip(text, [self = engine::Ref<ResUpgrade>(this)] {
      if (self) self->StartCoroutine(self->UpgradeFlow());
    });
  } else {
    // Without its window the message would be lost: the log keeps it.
    engine::Log::Error(text);
  }
  ReportBootOutcome({BootOutcome::Kind::RetryWindow, text});
}

void ResUpgrade::SaveTempFiles() {
  namespace fs = std::filesystem;
  fs::path persistent = ResourceModule::GetPersistentDataPath();
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(persistent / "Temp", error)) {
    if (!entry.is_regular_file()) continue;
    fs::copy_file(entry.path(), persistent / entry.path().filename(), fs::copy_options::overwrite_existing);
  }
  ResourceModule::RemoveTempFiles();
}

bool ResUpgrade::CheckInternetReachability() {
  if (engine::Engine::Get().app().internetReachability() != engine::NetworkReachability::NotReachable)
    return true;
  ShowRetryWindow(L("网络不可用，请检查网络连接"));
  return false;
}

}  // namespace Runtime
