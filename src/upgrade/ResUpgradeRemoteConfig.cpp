#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <optional>

#include "boot/AppConfiguration.h"
#include "engine/engine.h"
#include "engine/json_parse.h"
#include "engine/log.h"
#include "engine/web_request.h"
#include "localization/LocalizationManager.h"
#include "resources/ResourceModule.h"
#include "upgrade/RemoteConfigShape.h"
#include "upgrade/ResUpgrade.h"
#include "upgrade/VersionManager.h"

namespace Runtime {
namespace {

using nlohmann::json;

const char* BoolText(bool value) { return value ? "True" : "False"; }

std::string PlatformKey() {
  auto name = ResourceModule::GetPlatformName().value_or("");
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name;
}

// The flow goes on with the local values.
void RemoteConfigFailed(const std::string& error) {
  engine::Log::Error("Download remote configuration failed. Use Local config, msg:" + error);
  AppConfiguration::Instance().Current().useRemoteConfig = false;
}

bool Succeeded(const engine::WebRequest& request) {
  return request.result() == engine::WebRequest::Result::Success && request.responseCode() == 200;
}

// Sets `flag` from the build entry's bool `key` when present; logs the flag's value either way.
void ApplyFlag(const json& entry, const char* key, bool& flag, const char* logName) {
  if (entry.contains(key)) flag = entry[key].get<bool>();
  engine::Log::Info(std::string(logName) + BoolText(flag));
}

// The build entry: the app status and the switches. Returns the status word.
std::string ApplyBuildEntry(const json& entry) {
  auto& configuration = AppConfiguration::Instance();
  auto& current = configuration.Current();
  auto status = entry["status"].get<std::string>();
  configuration.Remote().AppStatus(status);
  engine::Log::Info("app status:" + status);
  ApplyFlag(entry, "is_open_upgrade", current.isOpenUpgrade, "isOpenUpgrade:");
  ApplyFlag(entry, "is_open_sdk", current.isSdk, "isSDK:");
  ApplyFlag(entry, "is_open_sandbox", current.isSandBox, "isSandBox:");
  bool report = entry.value("is_open_report", true);
  engine::Engine::Get().settings().SetInt(ResUpgrade::ReportBootUpEvent_SwitchKey, report ? 1 : 0);
  engine::Log::Info(std::string("isOpenReport:") + BoolText(report));
  return status;
}

// The app entry: store and Facebook addresses and the build entry. Returns the status word.
std::string ApplyAppEntry(const json& app, int buildId) {
  auto& remote = AppConfiguration::Instance().Remote();
  if (app.contains("store_url")) remote.StoreUrl(app["store_url"].get<std::string>());
  if (app.contains("facebook_url")) remote.FacebookUrl(app["facebook_url"].get<std::string>());
  auto build = CompatibleBuild(app, buildId);
  if (build && *build != buildId) engine::Log::Info("Find Compatible Build:" + std::to_string(*build));
  if (build) return ApplyBuildEntry(app[std::to_string(*build)]);
  engine::Log::Error("远端配置异常，没有找到对应[buildId]的配置，默认至少应当有[1]");
  return "production";
}

void ApplyServersEntry(const json& entry) {
  auto& configuration = AppConfiguration::Instance();
  auto& current = configuration.Current();
  auto& list = current.UpgradeUrlList();
  list.clear();
  auto resUrl = entry["res_url"].get<std::string>();
  list.push_back(resUrl);
  current.selectUpgradeUrlIndex = 0;
  configuration.Remote().ResUrl(resUrl);
  if (entry.contains("res_url_backup")) list.push_back(entry["res_url_backup"].get<std::string>());
  if (entry.contains("login_hosts")) {
    const auto& hosts = entry["login_hosts"];
    auto& loginHosts = configuration.Remote().loginHostList;
    loginHosts.clear();
    for (const auto& host : hosts)
      loginHosts.push_back(host.is_string() ? host.get<std::string>() : host.dump());
    engine::Log::Info("loginHostList:" + hosts.dump());
  }
}

}  // namespace

engine::Routine ResUpgrade::DownloadRemoteConfig() {
  auto& current = AppConfiguration::Instance().Current();
  engine::Log::Info("buildId:" + std::to_string(current.buildId) + ", appId:" + current.appId);
  std::optional<engine::WebRequest> request;
  std::string error;
  try {
    auto url = RemoteConfigUrl();
    engine::Log::Info("version req url:" + url);
    request = engine::WebRequest::Get(url);
    request->setTimeout(HttpTimeOut);
  } catch (const std::exception& e) {
    // No configuration-service address, or one that is not an http(s) address: a failed request.
    error = e.what();
  }
  if (request) co_await request->Send();
  if (!request || !Succeeded(*request)) {
    if (request) error = request->error();
    auto code = request ? request->responseCode() : 0;
    engine::Log::Info("Download remote config error. " + error + " code " + std::to_string(code));
    co_return RemoteConfigFailed(error);
  }
  engine::Log::Info(fmt::format("version response:{0}", request->text()));
  auto document = engine::ParseJsonOrDiscarded<json>(request->text());
  if (document.is_discarded()) co_return RemoteConfigFailed("the document is not valid JSON");
  ApplyRemoteConfig(document);
}

void ResUpgrade::ApplyRemoteConfig(const json& document) {
  auto& current = AppConfiguration::Instance().Current();
  const auto appId = current.appId;
  const auto buildId = current.buildId;
  const auto platform = PlatformKey();
  // Checked as a whole first, so a bad document changes nothing rather than half of the values.
  if (auto problem = RemoteConfigProblem(document, appId, buildId, platform); !problem.empty())
    return RemoteConfigFailed(problem);

  std::string status = "production";
  if (!document.contains("apps")) {
    engine::Log::Error("remote config haven't [apps] field.");
  } else if (!document["apps"].contains(appId)) {
    engine::Log::Error("Remote config [apps] haven't appid:" + appId +
                       " 无法获取远端跳转商店，SDK模式，开启升级，沙河充值，是否上报在线时长配置");
  } else {
    status = ApplyAppEntry(document["apps"][appId], buildId);
  }

  if (!document.contains("servers"))
    engine::Log::Error("remote config haven't [servers] field.");
  else if (document["servers"].contains(status))
    ApplyServersEntry(document["servers"][status]);

  if (document.contains("langs")) {
    auto languageInfo = document["langs"][platform].dump();
    LocalizationManager::Instance().SetLanguageInfo(languageInfo);
    engine::Log::Info(fmt::format("platform:{0}, languageInfo:{1}", platform, languageInfo));
  } else {
    engine::Log::Error("remote config haven't [langs] field.");
  }

  if (document.contains("version")) {
    auto versionInfo = document["version"][platform].dump();
    VersionManager::SetRemoteVersionInfoJsonStr(versionInfo);
    engine::Log::Info(fmt::format("remoteVersionInfo:{0}", versionInfo));
  } else {
    engine::Log::Error("remote config haven't [version] field.");
  }
}

}  // namespace Runtime
