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
#include "upgrade/RemoteConfigValues.h"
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

// Sets `flag` from the build entry's value when present; logs the flag's value either way.
void ApplyFlag(const std::optional<bool>& value, bool& flag, const char* logName) {
  if (value) flag = *value;
  engine::Log::Info(std::string(logName) + BoolText(flag));
}

void ApplyAppValues(const RemoteValues& values, const std::string& appId) {
  auto& configuration = AppConfiguration::Instance();
  auto& remote = configuration.Remote();
  auto& current = configuration.Current();
  switch (values.app) {
    case RemoteValues::AppOutcome::NoApps:
      return engine::Log::Error("remote config haven't [apps] field.");
    case RemoteValues::AppOutcome::NoAppId:
      return engine::Log::Error("Remote config [apps] haven't appid:" + appId +
                                " 无法获取远端跳转商店，SDK模式，开启升级，沙河充值，是否上报在线时长配置");
    case RemoteValues::AppOutcome::NoBuild:
    case RemoteValues::AppOutcome::Build:
      break;
  }
  if (values.storeUrl) remote.StoreUrl(*values.storeUrl);
  if (values.facebookUrl) remote.FacebookUrl(*values.facebookUrl);
  if (values.compatibleBuild)
    engine::Log::Info("Find Compatible Build:" + std::to_string(*values.compatibleBuild));
  if (values.app == RemoteValues::AppOutcome::NoBuild)
    return engine::Log::Error("远端配置异常，没有找到对应[buildId]的配置，默认至少应当有[1]");
  remote.AppStatus(values.status);
  engine::Log::Info("app status:" + values.status);
  ApplyFlag(values.isOpenUpgrade, current.isOpenUpgrade, "isOpenUpgrade:");
  ApplyFlag(values.isOpenSdk, current.isSdk, "isSDK:");
  ApplyFlag(values.isOpenSandbox, current.isSandBox, "isSandBox:");
  // A setting that cannot be stored (a full disk) is logged by the settings and holds for this run.
  engine::Engine::Get().settings().SetInt(ResUpgrade::ReportBootUpEvent_SwitchKey,
                                          values.isOpenReport ? 1 : 0);
  engine::Log::Info(std::string("isOpenReport:") + BoolText(values.isOpenReport));
}

void ApplyServers(const RemoteValues::Servers& servers) {
  auto& configuration = AppConfiguration::Instance();
  auto& current = configuration.Current();
  auto& list = current.UpgradeUrlList();
  list.clear();
  list.push_back(servers.resUrl);
  current.selectUpgradeUrlIndex = 0;
  configuration.Remote().ResUrl(servers.resUrl);
  if (servers.resUrlBackup) list.push_back(*servers.resUrlBackup);
  if (servers.loginHosts) {
    configuration.Remote().loginHostList = *servers.loginHosts;
    engine::Log::Info("loginHostList:" + servers.loginHostsText);
  }
}

void ApplyRemoteValues(const RemoteValues& values, const std::string& appId, const std::string& platform) {
  ApplyAppValues(values, appId);

  if (!values.hasServers)
    engine::Log::Error("remote config haven't [servers] field.");
  else if (values.servers)
    ApplyServers(*values.servers);

  if (values.languageInfo) {
    LocalizationManager::Instance().SetLanguageInfo(*values.languageInfo);
    engine::Log::Info(fmt::format("platform:{0}, languageInfo:{1}", platform, *values.languageInfo));
  } else {
    engine::Log::Error("remote config haven't [langs] field.");
  }

  if (values.versionInfo) {
    VersionManager::SetRemoteVersionInfoJsonStr(*values.versionInfo);
    engine::Log::Info(fmt::format("remoteVersionInfo:{0}", *values.versionInfo));
  } else {
    engine::Log::Error("remote config haven't [version] field.");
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
  // Checked and read as a whole first, so a bad document changes nothing rather than half of the
  // values.
  if (auto problem = RemoteConfigProblem(document, appId, buildId, platform); !problem.empty())
    return RemoteConfigFailed(problem);
  RemoteValues values;
  try {
    values = ReadRemoteValues(document, appId, buildId, platform);
  } catch (const std::exception& e) {
    return RemoteConfigFailed(e.what());
  }
  ApplyRemoteValues(values, appId, platform);
}

}  // namespace Runtime
