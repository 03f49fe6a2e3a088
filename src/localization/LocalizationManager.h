#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "boot/Singleton.h"
#include "engine/event.h"
#include "engine/routine.h"
#include "engine/web_request.h"
#include "localization/Language.h"
#include "localization/MoFile.h"

namespace Runtime {

class LanguageTable;

// The app's language: chooses it, fetches its pack (a .mo catalogue and maybe a language bundle)
// from the update server into the persistent root, loads the catalogue, translates texts and
// announces a switch to the host's text components and to the Lua game.
class LocalizationManager : public Pattern::Singleton<LocalizationManager> {
 public:
  using SwitchLanguageEvent = engine::Event<const std::string&>;
  // What the host layer says the phone's language is ("zh_CN_#Hans", "en_US").
  using SystemLanguageSource = std::function<std::string()>;

  static constexpr const char* KEY_FIRST_LANGUAGE = "_KEY_FIRST_LANGUAGE_";

  LocalizationManager() = default;

  // The language matching the phone's system language; also made the current language.
  std::string CheckFirstLanguage();
  // Runs TryDownloadLanguagePack to its end; HasError then tells whether a download failed.
  engine::Routine SwitchLanguage(std::string language);
  // Fetches the language's pack where needed and loads its catalogue.
  engine::Routine TryDownloadLanguagePack(std::string lang);
  // Downloads one file into the persistent root under the address's last segment.
  engine::Routine DownloadFile(std::string url);
  void SetLanguageInfo(const std::string& jsonStr) { languageInfoJsonStr = jsonStr; }

  // The catalogue's translation of `src`, or `src` itself while no catalogue is loaded.
  std::string Get(const std::string& src) const;

  const std::string& CurrentLanguage() const { return currentLanguage; }
  const std::string& CurrentLangMoFileName() const { return currentLangMoFileName_; }
  const std::string& CurrentLangABFileName() const { return currentLangABFileName_; }
  const std::string& ErrorMsg() const { return errorMsg_; }
  bool HasError() const { return hasError_; }
  // Raised after a catalogue loaded, with its language; handlers run in the order they were added.
  SwitchLanguageEvent& onSwitchLanguage() { return onSwitchLanguage_; }
  const std::shared_ptr<MoFile>& moFile() const { return moFile_; }

  // Where CheckFirstLanguage asks for the system language; the app points it at the host layer.
  void SetSystemLanguageSource(SystemLanguageSource source) { systemLanguage_ = std::move(source); }

  std::string currentLanguage = "zh_TW";
  std::string languageInfoJsonStr;

 private:
  // A GET with the pack time-out, waited for: the request when it succeeded; on failure logs
  // `failureLog` with the error text and status code, sets the error and yields none.
  engine::Task<std::optional<engine::WebRequest>> Fetch(std::string url, std::string failureLog);
  engine::Routine LoadPack(const LanguageTable& table, std::string lang, std::string folder);
  engine::Routine LoadFallback(std::string lang);
  void LoadLanguageData(const std::string& language);
  void SaveFirstLanguage(const std::string& newLanguage);
  // Sets the error flag and text.
  void Fail(const std::string& error);
  // Fail, with the cause logged as an error: for failures no request has logged already.
  void FailLogged(const std::string& error);

  std::string currentLangMoFileName_;
  std::string currentLangABFileName_;
  std::string errorMsg_;
  bool hasError_ = false;
  std::shared_ptr<MoFile> moFile_;
  SwitchLanguageEvent onSwitchLanguage_{"onSwitchLanguage handler"};
  SystemLanguageSource systemLanguage_;
};

}  // namespace Runtime
