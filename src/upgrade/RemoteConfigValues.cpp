#include "upgrade/RemoteConfigValues.h"

#include "upgrade/RemoteConfigShape.h"

namespace Runtime {
namespace {

using nlohmann::json;

std::optional<bool> OptionalBool(const json& entry, const char* key) {
  if (!entry.contains(key)) return std::nullopt;
  return entry[key].get<bool>();
}

std::optional<std::string> OptionalText(const json& entry, const char* key) {
  if (!entry.contains(key)) return std::nullopt;
  return entry[key].get<std::string>();
}

void ReadAppEntry(const json& app, int buildId, RemoteValues& values) {
  values.storeUrl = OptionalText(app, "store_url");
  values.facebookUrl = OptionalText(app, "facebook_url");
  auto build = CompatibleBuild(app, buildId);
  if (!build) {
    values.app = RemoteValues::AppOutcome::NoBuild;
    return;
  }
  values.app = RemoteValues::AppOutcome::Build;
  if (*build != buildId) values.compatibleBuild = build;
  const auto& entry = app[std::to_string(*build)];
  values.status = entry["status"].get<std::string>();
  values.isOpenUpgrade = OptionalBool(entry, "is_open_upgrade");
  values.isOpenSdk = OptionalBool(entry, "is_open_sdk");
  values.isOpenSandbox = OptionalBool(entry, "is_open_sandbox");
  values.isOpenReport = entry.value("is_open_report", true);
}

RemoteValues::Servers ReadServersEntry(const json& entry) {
  RemoteValues::Servers servers;
  servers.resUrl = entry["res_url"].get<std::string>();
  servers.resUrlBackup = OptionalText(entry, "res_url_backup");
  if (entry.contains("login_hosts")) {
    const auto& hosts = entry["login_hosts"];
    servers.loginHosts.emplace();
    for (const auto& host : hosts)
      servers.loginHosts->push_back(host.is_string() ? host.get<std::string>() : host.dump());
    servers.loginHostsText = hosts.dump();
  }
  return servers;
}

}  // namespace

RemoteValues ReadRemoteValues(const json& document, const std::string& appId, int buildId,
                              const std::string& platform) {
  RemoteValues values;
  if (document.contains("apps")) {
    values.app = RemoteValues::AppOutcome::NoAppId;
    if (document["apps"].contains(appId)) ReadAppEntry(document["apps"][appId], buildId, values);
  }
  values.hasServers = document.contains("servers");
  if (values.hasServers && document["servers"].contains(values.status))
    values.servers = ReadServersEntry(document["servers"][values.status]);
  if (document.contains("langs")) values.languageInfo = document["langs"][platform].dump();
  if (document.contains("version")) values.versionInfo = document["version"][platform].dump();
  return values;
}

}  // namespace Runtime
