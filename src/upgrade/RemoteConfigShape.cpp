#include "upgrade/RemoteConfigShape.h"

#include <charconv>

namespace Runtime {
namespace {

using nlohmann::json;

bool OptionalIs(const json& object, const char* key, json::value_t type) {
  return !object.contains(key) || object[key].type() == type;
}

std::string BuildEntryProblem(const json& entry, const std::string& where) {
  if (!entry.is_object()) return where + " is not an object";
  if (!entry.contains("status") || !entry["status"].is_string()) return where + " has no text \"status\"";
  for (const char* flag : {"is_open_upgrade", "is_open_sdk", "is_open_sandbox", "is_open_report"})
    if (!OptionalIs(entry, flag, json::value_t::boolean)) return where + "/\"" + flag + "\" is not a bool";
  return "";
}

// Checks the app entry; `status` becomes the build entry's status when there is one.
std::string AppEntryProblem(const json& app, const std::string& where, int buildId, std::string& status) {
  if (!app.is_object()) return where + " is not an object";
  for (const char* url : {"store_url", "facebook_url"})
    if (!OptionalIs(app, url, json::value_t::string)) return where + "/\"" + url + "\" is not a text";
  auto build = CompatibleBuild(app, buildId);
  if (!build) return "";
  const auto& entry = app[std::to_string(*build)];
  if (auto problem = BuildEntryProblem(entry, where + "/\"" + std::to_string(*build) + "\"");
      !problem.empty())
    return problem;
  status = entry["status"].get<std::string>();
  return "";
}

std::string ServersEntryProblem(const json& entry, const std::string& where) {
  if (!entry.is_object()) return where + " is not an object";
  if (!entry.contains("res_url") || !entry["res_url"].is_string()) return where + " has no text \"res_url\"";
  if (!OptionalIs(entry, "res_url_backup", json::value_t::string))
    return where + "/\"res_url_backup\" is not a text";
  if (entry.contains("login_hosts") && !entry["login_hosts"].is_array())
    return where + "/\"login_hosts\" is not an array";
  return "";
}

// "langs" and "version" hold one object per platform.
std::string PlatformTableProblem(const json& document, const char* key, const std::string& platformKey) {
  if (!document.contains(key)) return "";
  const auto& table = document[key];
  std::string where = std::string("\"") + key + "\"";
  if (!table.is_object()) return where + " is not an object";
  if (!table.contains(platformKey) || !table[platformKey].is_object())
    return where + " has no object \"" + platformKey + "\"";
  return "";
}

}  // namespace

std::optional<int> CompatibleBuild(const json& appEntry, int buildId) {
  if (!appEntry.is_object()) return std::nullopt;
  // The members are read rather than every lower id tried, so a large build id costs nothing.
  std::optional<int> best;
  for (const auto& [key, value] : appEntry.items()) {
    int build = 0;
    auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), build);
    bool plainNumber = error == std::errc() && end == key.data() + key.size() && std::to_string(build) == key;
    if (plainNumber && build >= 0 && build <= buildId && (!best || build > *best)) best = build;
  }
  return best;
}

std::string RemoteConfigProblem(const json& document, const std::string& appId, int buildId,
                                const std::string& platformKey) {
  if (!document.is_object()) return "the document is not a JSON object";
  std::string status = "production";
  if (document.contains("apps")) {
    const auto& apps = document["apps"];
    if (!apps.is_object()) return "\"apps\" is not an object";
    if (apps.contains(appId)) {
      auto problem = AppEntryProblem(apps[appId], "\"apps\"/\"" + appId + "\"", buildId, status);
      if (!problem.empty()) return problem;
    }
  }
  if (document.contains("servers")) {
    const auto& servers = document["servers"];
    if (!servers.is_object()) return "\"servers\" is not an object";
    if (servers.contains(status)) {
      auto problem = ServersEntryProblem(servers[status], "\"servers\"/\"" + status + "\"");
      if (!problem.empty()) return problem;
    }
  }
  for (const char* key : {"langs", "version"})
    if (auto problem = PlatformTableProblem(document, key, platformKey); !problem.empty()) return problem;
  return "";
}

}  // namespace Runtime
