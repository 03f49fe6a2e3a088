#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "upgrade/ResUpgrade.h"

namespace Runtime {

void ResUpgrade::ReportBootUpEvent(const std::string& name, std::int32_t elapseTimeMs) {
  if (engine::Engine::Get().settings().GetInt(ReportBootUpEvent_SwitchKey, 1) < 1) return;
  StartCoroutine(DoReportBootUpEvent(ConstructJson(name, elapseTimeMs)));
}

std::string ResUpgrade::ConstructJson(const std::string& name, std::int32_t time) {
  nlohmann::ordered_json document;
  document["eventName"] = name;
  document["elapseTime"] = time;
  return document.dump(2);
}

// The reporting service is not reached yet.
engine::Routine ResUpgrade::DoReportBootUpEvent(std::string) { co_return; }

}  // namespace Runtime
