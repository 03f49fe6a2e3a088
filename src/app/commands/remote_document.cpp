#include "app/commands/remote_document.h"

#include <charconv>
#include <stdexcept>

#include "upgrade/RemoteConfigShape.h"

namespace app {
namespace {

using nlohmann::ordered_json;

// The object member `key` of `object`, made when missing.
ordered_json& Member(ordered_json& object, const std::string& key, const std::string& where) {
  if (!object.contains(key)) object[key] = ordered_json::object();
  auto& member = object[key];
  if (!member.is_object()) throw std::runtime_error(where + "/\"" + key + "\" is not an object");
  return member;
}

template <class T>
void Set(ordered_json& object, const char* key, const std::optional<T>& value) {
  if (value) object[key] = *value;
}

bool AppPartsGiven(const RemoteParts& p) { return p.storeUrl || p.facebookUrl || p.build; }
bool BuildPartsGiven(const RemoteParts& p) {
  return p.status || p.isOpenUpgrade || p.isOpenSdk || p.isOpenSandbox || p.isOpenReport;
}
bool ServerPartsGiven(const RemoteParts& p) { return p.resUrl || p.resUrlBackup || p.loginHosts; }

void ApplyAppParts(ordered_json& document, const RemoteParts& parts) {
  if (!AppPartsGiven(parts) && !BuildPartsGiven(parts)) return;
  if (parts.appid.empty()) throw std::runtime_error("the app entry's parts need --appid");
  if (BuildPartsGiven(parts) && !parts.build)
    throw std::runtime_error("the build entry's parts need --build");
  auto& app = Member(Member(document, "apps", ""), parts.appid, "\"apps\"");
  Set(app, "store_url", parts.storeUrl);
  Set(app, "facebook_url", parts.facebookUrl);
  if (!parts.build) return;
  auto& build = Member(app, std::to_string(*parts.build), "\"apps\"/\"" + parts.appid + "\"");
  Set(build, "status", parts.status);
  Set(build, "is_open_upgrade", parts.isOpenUpgrade);
  Set(build, "is_open_sdk", parts.isOpenSdk);
  Set(build, "is_open_sandbox", parts.isOpenSandbox);
  Set(build, "is_open_report", parts.isOpenReport);
}

void ApplyServerParts(ordered_json& document, const RemoteParts& parts) {
  if (!ServerPartsGiven(parts)) return;
  const auto status = !parts.servers.empty() ? parts.servers : parts.status.value_or("production");
  auto& entry = Member(Member(document, "servers", ""), status, "\"servers\"");
  Set(entry, "res_url", parts.resUrl);
  Set(entry, "res_url_backup", parts.resUrlBackup);
  Set(entry, "login_hosts", parts.loginHosts);
}

// The build ids an app entry has, as the boot reads its members.
std::vector<int> BuildIds(const nlohmann::json& app) {
  std::vector<int> ids;
  if (!app.is_object()) return ids;
  for (const auto& [key, value] : app.items()) {
    int id = 0;
    auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
    if (error == std::errc() && end == key.data() + key.size() && std::to_string(id) == key)
      ids.push_back(id);
  }
  return ids;
}

void Note(std::vector<std::string>& problems, std::string problem) {
  if (problem.empty()) return;
  for (const auto& known : problems)
    if (known == problem) return;
  problems.push_back(std::move(problem));
}

}  // namespace

void ApplyRemoteParts(ordered_json& document, const RemoteParts& parts) {
  if (!document.is_object()) throw std::runtime_error("the document is not a JSON object");
  ApplyAppParts(document, parts);
  ApplyServerParts(document, parts);
  if (parts.langs) Member(document, "langs", "")[parts.platformKey] = *parts.langs;
  if (parts.version) Member(document, "version", "")[parts.platformKey] = *parts.version;
}

std::vector<std::string> RemoteDocumentProblems(const nlohmann::json& document,
                                                const std::vector<std::string>& platformKeys,
                                                const std::string& appid, int build) {
  std::vector<std::string> problems;
  if (!document.is_object()) return {"the document is not a JSON object"};
  for (const auto& platform : platformKeys) {
    if (!appid.empty()) {
      Note(problems, Runtime::RemoteConfigProblem(document, appid, build, platform));
      if (document.contains("apps") && document["apps"].is_object() && !document["apps"].contains(appid))
        Note(problems, "\"apps\" has no app \"" + appid + "\"");
      else if (document.contains("apps") && document["apps"].is_object() &&
               !Runtime::CompatibleBuild(document["apps"][appid], build))
        Note(problems, "\"apps\"/\"" + appid + "\" has no build entry for build " + std::to_string(build) +
                           " or below");
      continue;
    }
    Note(problems, Runtime::RemoteConfigProblem(document, "", 0, platform));
    if (!document.contains("apps") || !document["apps"].is_object()) continue;
    for (const auto& [id, app] : document["apps"].items()) {
      Note(problems, Runtime::RemoteConfigProblem(document, id, 0, platform));
      for (int buildId : BuildIds(app))
        Note(problems, Runtime::RemoteConfigProblem(document, id, buildId, platform));
    }
  }
  return problems;
}

}  // namespace app
