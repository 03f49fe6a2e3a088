#include <fmt/format.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "boot/BuildSettings.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/web_request.h"
#include "upgrade/ResUpgrade.h"
#include "upgrade/WebRequestCertValidate.h"

namespace Runtime {

std::string ResUpgrade::ReportBootUpUrl() { return BuildSettings::Load().reportUrl; }

std::string ResUpgrade::ReportBootUpUrl_Key() { return BuildSettings::Load().reportPubKey; }

void ResUpgrade::ReportBootUpEvent(const std::string& name, std::int32_t elapseTimeMs) {
  if (engine::Engine::Get().settings().GetInt(ReportBootUpEvent_SwitchKey, 1) < 1) return;
  try {
    // An app built without a reporting service sends nothing.
    if (ReportBootUpUrl().empty()) return;
  } catch (const BuildSettingsError& e) {
    engine::Log::Error(e.what());  // a report never stops the boot
    return;
  }
  StartCoroutine(DoReportBootUpEvent(ConstructJson(name, elapseTimeMs)));
}

std::string ResUpgrade::ConstructJson(const std::string& name, std::int32_t time) {
  nlohmann::ordered_json document;
  document["eventName"] = name;
  document["elapseTime"] = time;
  return document.dump(2);
}

engine::Routine ResUpgrade::DoReportBootUpEvent(std::string jsonStr) {
  std::string url;
  std::optional<engine::WebRequest> request;
  try {
    auto settings = BuildSettings::Load();
    url = settings.reportUrl;
    engine::Log::Info(fmt::format("DoReportBootUpEvent:{0}, url:{1}", jsonStr, url));
    request.emplace(engine::WebRequest::Post(url, jsonStr, "application/json"));
    request->setCertificateHandler(std::make_shared<WebRequestCertValidate>(settings.reportPubKey));
  } catch (const std::exception& e) {
    engine::Log::Error(fmt::format("DoReportBootUpEvent error:{0}, code:{1}", e.what(), 0));
    co_return;
  }
  co_await request->Send();
  if (request->result() == engine::WebRequest::Result::Success && request->responseCode() == 200) co_return;
  engine::Log::Error(
      fmt::format("DoReportBootUpEvent error:{0}, code:{1}", request->error(), request->responseCode()));
}

}  // namespace Runtime
