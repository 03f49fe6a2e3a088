#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/object.h"
#include "engine/routine.h"
#include "engine/slider.h"
#include "engine/stopwatch.h"
#include "engine/text.h"
#include "upgrade/UnpackCount.h"

namespace Runtime {

using EndActionDelegate = std::function<void()>;

// The controller of the scene "Upgrade": brings the app's content up to date, then hands over
// to the game. Its work is split by concern across ResUpgrade*.cpp: the flow and its addresses
// (ResUpgrade.cpp), the remote configuration (ResUpgradeRemoteConfig.cpp), the boot report
// (ResUpgradeReport.cpp), and the pack download and install (ResUpgradeDownload.cpp).
class ResUpgrade : public engine::Component {
 public:
  // --- Fields set in the scene ---
  engine::Ref<engine::Slider> imageProgress;
  engine::Ref<engine::Text> textProgressInfo;
  bool isQuit = false;
  engine::Ref<engine::GameObject> effProgress;
  engine::Ref<engine::GameObject> imageCircle;
  std::int32_t maxDownloadTimes = 2;

  static constexpr std::int32_t HttpTimeOut = 30;

  // --- Boot report constants ---
  static constexpr const char* ReportBootUpEvent_SwitchKey = "__ReportBootUpEvent_SwitchKey__";
  static constexpr const char* BootUpEventName_Start = "BootUp_start";
  static constexpr const char* BootUpEventName_Finish = "BootUp_Finish";
  static constexpr const char* BootUpEventName_UpgradeStart = "BootUp_UpgradeStart";
  static constexpr const char* BootUpEventName_UpgradeFinish = "BootUp_UpgradeFinish";
  // The reporting service's address and its pinned key come from the app's build settings
  // (boot/BuildSettings.h); an empty address means the app sends no reports. Both throw
  // BuildSettingsError for broken settings.
  static std::string ReportBootUpUrl();
  static std::string ReportBootUpUrl_Key();

  // --- Flow (ResUpgrade.cpp) ---
  void Start() override;
  // The upgrade flow, from reading the configuration to the hand-over; a retry runs it anew.
  engine::Routine UpgradeFlow();
  // The hand-over: runs the end action when one is set; otherwise creates the persistent
  // "AppMain" object with its components.
  void EnterGame();
  void UpdateProgress(float percent);
  void SaveTempFiles();
  bool CheckInternetReachability();
  const EndActionDelegate& endAction() const { return endAction_; }
  void endAction(EndActionDelegate action) { endAction_ = std::move(action); }

  // Addresses, recomputed at every use from the current configuration.
  std::string RemoteConfigUrl() const;
  std::string UpgradeBaseUrl() const;
  std::string RemoteManifestUrl() const;
  std::string PackFileUrl(const std::string& fileName) const;
  std::string PackConfigUrl() const;

  // Shows `text` on the progress line.
  void ShowInfo(const std::string& text);
  // Stops every routine of the controller and shows the retry window, whose retry runs the flow anew.
  void ShowRetryWindow(const std::string& text);

  // --- Remote configuration (ResUpgradeRemoteConfig.cpp) ---
  // Fetches the remote document and applies it; on failure the flow goes on with local values.
  engine::Routine DownloadRemoteConfig();
  void ApplyRemoteConfig(const nlohmann::json& document);

  // --- Boot report (ResUpgradeReport.cpp) ---
  void ReportBootUpEvent(const std::string& name, std::int32_t elapseTimeMs);
  static std::string ConstructJson(const std::string& name, std::int32_t time);
  engine::Routine DoReportBootUpEvent(std::string jsonStr);

  // --- Pack download and install (ResUpgradeDownload.cpp) ---
  engine::Routine DownLoadRes(std::string platformName);
  // The update dialog's now action: download and install, then enter after 0.1 seconds.
  engine::Routine DownLoadRes();
  engine::Routine UnzipFile(std::string filepath);

  engine::Stopwatch swTotal;
  engine::Stopwatch swUpgrade;
  // The unpacking's progress by entries, for displays outside the scene; cleared when a download
  // starts and when the retry window shows.
  UnpackCount unpackCount;

 private:
  EndActionDelegate endAction_;
};

}  // namespace Runtime
