#pragma once

#include <string>

#include "engine/routine.h"

namespace ZanuSDK {

enum ZanuSDKEvntType { ZanuSDKEventTypeFacebook = 0, ZanuSDKEventTypeAppsflyer = 1 };

// Analytics events for Facebook and AppsFlyer; the modules are fetched on first use.
class ZanuSDKAnalysis {
 public:
  static void AddFacebookCustomEvent(const std::string& eventName, const std::string& eventParams);
  static void AddAppsFlyerCustomEvent(const std::string& eventName, const std::string& eventParams);

  // Routines that wait for the end of the current frame and finish; they send nothing.
  static engine::Routine IEAddAppsFlyerCustomEvent(std::string eventName, std::string eventParams);
  static engine::Routine IEAddFacebookCustomEvent(std::string eventName, std::string eventParams);

 private:
  friend struct ZanuSDKAnalysisProbe;  // tests reach the filter

  // The once-per-install filter over the stored settings; the sends do not consult it.
  static bool isCanCustomAFEvent(const std::string& eventName);
};

}  // namespace ZanuSDK
