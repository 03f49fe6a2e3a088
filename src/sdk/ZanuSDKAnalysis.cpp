/*
 * Sends analytics events, each a name and a parameter text, to the Facebook or AppsFlyer module.
 * Both public sends go through Send, which logs the event and then calls the module's logEvent. A
 * separate filter decides from the stored settings whether an event name may still go out.
 */
#include "sdk/ZanuSDKAnalysis.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "sdk/CustomAFEventName.h"
#include "sdk/ZanuSDKModule.h"

namespace ZanuSDK {
namespace {

const engine::JavaObject& zanuFacebookSDKEvent() {
  // A local static is set up once, even with several threads calling; if the fetch throws, the
  // next call tries again.
  static const engine::JavaObject module = GetZanuSDKModule("ZanuSDKEventTypeFacebook");
  return module;
}

const engine::JavaObject& zanuAppsFlyerSDKEvent() {
  static const engine::JavaObject module = GetZanuSDKModule("ZanuSDKEventTypeAppsflyer");
  return module;
}

void Send(const engine::JavaObject& module, const std::string& eventName, const std::string& eventParams) {
  engine::Log::Info("eventName" + eventName + " eventParams" + eventParams);
  module.Call("logEvent", eventName, eventParams);
}

}  // namespace

void ZanuSDKAnalysis::AddFacebookCustomEvent(const std::string& eventName, const std::string& eventParams) {
  Send(zanuFacebookSDKEvent(), eventName, eventParams);
}

void ZanuSDKAnalysis::AddAppsFlyerCustomEvent(const std::string& eventName, const std::string& eventParams) {
  Send(zanuAppsFlyerSDKEvent(), eventName, eventParams);
}

engine::Routine ZanuSDKAnalysis::IEAddAppsFlyerCustomEvent(std::string, std::string) {
  co_await engine::EndOfFrame();
}

engine::Routine ZanuSDKAnalysis::IEAddFacebookCustomEvent(std::string, std::string) {
  co_await engine::EndOfFrame();
}

bool ZanuSDKAnalysis::isCanCustomAFEvent(const std::string& eventName) {
  auto& settings = engine::Engine::Get().settings();
  // The event name itself is the settings key, so an unrelated setting of the same name would also
  // block the event.
  if (settings.HasKey(eventName)) return false;
  bool everyTime = eventName == CustomAFEventName::Share || eventName == CustomAFEventName::Invite ||
                   eventName == CustomAFEventName::Af_Purchase;
  // An ordinary name gets true on its first call, which stores 1, and false on the second. The
  // three names above leave no mark, so asking about them does not use them up.
  if (!everyTime) settings.SetInt(eventName, 1);
  return true;
}

}  // namespace ZanuSDK
