#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/object.h"
#include "engine/routine.h"
#include "engine/stopwatch.h"

namespace Runtime {

// The controller of the scene "Upgrade": brings the app's content up to date, then hands over
// to the game.
class ResUpgrade : public engine::Component {
 public:
  void Start() override;

  // The upgrade flow, from reading the configuration to the hand-over.
  engine::Routine UpgradeFlow();
  // The hand-over: runs the end action when one is set; otherwise creates the persistent
  // "AppMain" object with its components.
  void EnterGame();

  static constexpr const char* ReportBootUpEvent_SwitchKey = "__ReportBootUpEvent_SwitchKey__";
  static constexpr const char* BootUpEventName_Start = "BootUp_start";
  static constexpr const char* BootUpEventName_Finish = "BootUp_Finish";

  // Sends one boot timing report when reporting is switched on.
  void ReportBootUpEvent(const std::string& name, std::int32_t elapseTimeMs);
  static std::string ConstructJson(const std::string& name, std::int32_t time);

  // Called instead of the hand-over when set.
  std::function<void()> endAction;

 private:
  std::unique_ptr<engine::Stopwatch> totalWatch_;
};

}  // namespace Runtime
