#include "localization/LocalizationManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <optional>
#include <utility>

#include "boot/AppConfiguration.h"
#include "boot/InternalEvents.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/web_request.h"
#include "localization/BareFileName.h"
#include "localization/FirstLanguage.h"
#include "localization/LanguageTable.h"
#include "localization/PathCombine.h"
#include "lua/host/LuaEngine.h"
#include "resources/ResourceModule.h"

namespace Runtime {
namespace {

constexpr double kRequestTimeoutSeconds = 30;
constexpr const char* kFallbackMoFileName = "default.mo";

std::string UpgradeUrl() {
  auto& configuration = AppConfiguration::Instance();
  if (!configuration.Root().CurrentData) throw std::runtime_error("no app configuration is loaded");
  return configuration.GetUpgradeUrl();
}

// upgradeUrl/Packs/Lang/<platform>, with "/" only.
std::string LanguageRoot() {
  std::string root =
      PathCombine(PathCombine(UpgradeUrl(), "Packs/Lang"), ResourceModule::GetPlatformName().value_or(""));
  std::replace(root.begin(), root.end(), '\\', '/');
  return root;
}

bool InPersistentRoot(const std::string& fileName) {
  std::error_code error;
  return std::filesystem::is_regular_file(ResourceModule::GetDownloadStoragePath(fileName), error);
}

std::string LastSegment(const std::string& url) { return url.substr(url.find_last_of('/') + 1); }

// A GET with the pack time-out, or the reason it could not be made (an address that is not one).
std::optional<engine::WebRequest> MakeGet(const std::string& url, std::string& error) {
  try {
    auto request = engine::WebRequest::Get(url);
    request.setTimeout(kRequestTimeoutSeconds);
    return request;
  } catch (const std::invalid_argument& e) {
    error = e.what();
    return std::nullopt;
  }
}

bool Succeeded(const engine::WebRequest& request) {
  return request.result() == engine::WebRequest::Result::Success && request.responseCode() == 200;
}

// The error text of a failed request; a success with another status than 200 has none of its own.
std::string ErrorOf(const engine::WebRequest& request) {
  if (!request.error().empty()) return request.error();
  return "unexpected status code " + std::to_string(request.responseCode());
}

}  // namespace

std::string LocalizationManager::CheckFirstLanguage() {
  std::string system = systemLanguage_ ? systemLanguage_() : "";
  std::replace(system.begin(), system.end(), '_', '-');
  engine::Log::Info("获取手机系统语言:" + system);
  currentLanguage = LanguageForSystem(system);
  return currentLanguage;
}

engine::Routine LocalizationManager::SwitchLanguage(std::string language) {
  co_await TryDownloadLanguagePack(std::move(language));
}

engine::Routine LocalizationManager::TryDownloadLanguagePack(std::string lang) {
  hasError_ = false;
  errorMsg_.clear();
  std::string root, error;
  std::optional<LanguageTable> table;
  try {
    root = LanguageRoot();
    if (!languageInfoJsonStr.empty()) table = LanguageTable::FromTableText(languageInfoJsonStr);
  } catch (const std::exception& e) {
    error = e.what();
  }
  if (!error.empty()) co_return FailLogged(error);

  if (!table) {
    std::string url = root + "/lang_list.json";
    engine::Log::Info("req lang_list, url:" + url);
    auto request = co_await Fetch(url, "req lang_list error. ");
    if (!request) co_return;
    try {
      table = LanguageTable::FromListText(request->text());
    } catch (const LanguageTableError& e) {
      error = e.what();
    }
    if (!error.empty()) co_return FailLogged(error);
  }

  std::string folder = PathCombine(root, lang);
  engine::Log::Info(fmt::format("language, urlRoot:{0}, info:{1}", folder, languageInfoJsonStr));
  co_await LoadPack(*table, std::move(lang), std::move(folder));
}

engine::Routine LocalizationManager::LoadPack(const LanguageTable& table, std::string lang,
                                              std::string folder) {
  std::optional<LanguagePack> pack;
  std::string error;
  try {
    pack = table.Find(lang);
  } catch (const LanguageTableError& e) {
    error = e.what();
  }
  if (!error.empty()) co_return FailLogged(error);
  if (!pack) co_return co_await LoadFallback(std::move(lang));

  if (!InPersistentRoot(pack->mo)) co_await DownloadFile(PathCombine(folder, pack->mo));
  currentLangMoFileName_ = pack->mo;
  if (!pack->ab.empty() && !InPersistentRoot(pack->ab)) {
    engine::Log::Info("download language AB " + pack->ab);
    co_await DownloadFile(PathCombine(folder, pack->ab));
  }
  currentLangABFileName_ = pack->ab;
  engine::Log::Info(pack->mo + " " + pack->ab + " " + lang);
  LoadLanguageData(lang);
}

engine::Routine LocalizationManager::LoadFallback(std::string lang) {
  engine::Log::Info("not contain lang: " + lang);
  std::string url;
  try {
    ResourceModule::DelFile(ResourceModule::GetDownloadStoragePath(kFallbackMoFileName));
    url = UpgradeUrl() + "/Packs/Lang" + "/" + kFallbackMoFileName;
  } catch (const std::exception& e) {
    FailLogged(e.what());
  }
  // The fallback is fetched afresh every time, so a stale copy never stands in for it.
  if (!url.empty()) co_await DownloadFile(url);
  currentLangMoFileName_ = kFallbackMoFileName;
  LoadLanguageData(lang);
}

engine::Routine LocalizationManager::DownloadFile(std::string url) {
  engine::Log::Info("downloadUrl " + url);
  auto request = co_await Fetch(url, "DownloadLanguagePack downloader error. ");
  if (!request) co_return;
  std::string fileName = LastSegment(url);
  if (!IsBareFileName(fileName))
    co_return FailLogged("refused to save a download under the name \"" + fileName + "\"");
  engine::Log::Info("保存" + fileName);
  try {
    ResourceModule::SaveFile(fileName, ToBytes(request->text()));
  } catch (const std::exception& e) {
    FailLogged(e.what());
  }
}

engine::Task<std::optional<engine::WebRequest>> LocalizationManager::Fetch(std::string url,
                                                                           std::string failureLog) {
  std::string error;
  auto request = MakeGet(url, error);
  if (!request) {
    FailLogged(error);
    co_return std::nullopt;
  }
  co_await request->Send();
  if (Succeeded(*request)) co_return std::move(request);
  engine::Log::Error(failureLog + request->error() + " code " + std::to_string(request->responseCode()));
  Fail(ErrorOf(*request));
  co_return std::nullopt;
}

void LocalizationManager::LoadLanguageData(const std::string& language) {
  std::string path = ResourceModule::GetDownloadStoragePath(currentLangMoFileName_);
  std::string reason;
  try {
    moFile_ = MoFile::Load(path);
  } catch (const std::exception& e) {
    // A damaged catalogue counts as one that did not load.
    moFile_ = nullptr;
    reason = e.what();
  }
  if (!moFile_) {
    engine::Log::Error("切换语言失败，文件是: " + path);
    if (!reason.empty()) engine::Log::Error(reason);
    return;
  }
  onSwitchLanguage_.Raise(language);
  SaveFirstLanguage(language);
  LuaEngine::FireEvent(std::string(ToString(InternalEvents::E_Sys_SwitchLanguage)), language);
}

void LocalizationManager::SaveFirstLanguage(const std::string& newLanguage) {
  currentLanguage = newLanguage;
  engine::Engine::Get().settings().SetString(KEY_FIRST_LANGUAGE, newLanguage);
}

void LocalizationManager::Fail(const std::string& error) {
  hasError_ = true;
  errorMsg_ = error;
}

void LocalizationManager::FailLogged(const std::string& error) {
  engine::Log::Error("切换语言失败，" + error);
  Fail(error);
}

std::string LocalizationManager::Get(const std::string& src) const {
  return moFile_ ? moFile_->Query(src) : src;
}

}  // namespace Runtime
