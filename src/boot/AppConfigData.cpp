#include "boot/AppConfigData.h"

#include <algorithm>
#include <limits>

#include "boot/AppConfigError.h"

namespace Runtime {
namespace {

using nlohmann::json;

std::string Where(const json& config, const char* key) {
  std::string name =
      config.contains("name") && config["name"].is_string() ? config["name"].get<std::string>() : "";
  return "\"" + std::string(key) + "\" of configuration \"" + name + "\"";
}

void Read(const json& config, const char* key, std::int32_t& field) {
  if (!config.contains(key)) return;
  const auto& value = config[key];
  if (!value.is_number_integer() || value.get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
      value.get<std::int64_t>() > std::numeric_limits<std::int32_t>::max())
    throw AppConfigError(Where(config, key) + " must be a 32-bit integer");
  field = value.get<std::int32_t>();
}

void Read(const json& config, const char* key, bool& field) {
  if (!config.contains(key)) return;
  if (!config[key].is_boolean()) throw AppConfigError(Where(config, key) + " must be true or false");
  field = config[key].get<bool>();
}

void Read(const json& config, const char* key, std::string& field) {
  if (!config.contains(key)) return;
  if (!config[key].is_string()) throw AppConfigError(Where(config, key) + " must be a text");
  field = config[key].get<std::string>();
}

void Read(const json& config, const char* key, std::vector<std::string>& field) {
  if (!config.contains(key)) return;
  const auto& value = config[key];
  bool texts = value.is_array() &&
               std::all_of(value.begin(), value.end(), [](const json& e) { return e.is_string(); });
  if (!texts) throw AppConfigError(Where(config, key) + " must be an array of texts");
  field = value.get<std::vector<std::string>>();
}

void Read(const json& config, const char* key, ResLoadMode& field) {
  std::int32_t mode = static_cast<std::int32_t>(field);
  Read(config, key, mode);
  field = static_cast<ResLoadMode>(mode);
}

std::vector<std::string>& ToBackslashes(std::vector<std::string>& list) {
  for (auto& entry : list) std::replace(entry.begin(), entry.end(), '/', '\\');
  return list;
}

// The counters wrap like the platform's 32-bit arithmetic instead of overflowing.
std::int32_t Step(std::int32_t& counter, std::int32_t by) {
  counter = static_cast<std::int32_t>(static_cast<std::uint32_t>(counter) + static_cast<std::uint32_t>(by));
  return counter;
}

std::int32_t Decrement(std::int32_t& counter) { return std::max(Step(counter, -1), 0); }

}  // namespace

AppConfigData::AppConfigData(const json& config) {
  if (!config.is_object()) throw AppConfigError("every element of \"configs\" must be an object");
  Read(config, "select_server_index", selectServerIndex);
  Read(config, "server_list", serverList);
  Read(config, "select_upgrade_url_index", selectUpgradeUrlIndex);
  Read(config, "upgrade_url_list", upgradeUrlList);
  Read(config, "build_id", buildId);
  Read(config, "build_number", buildNumber);
  Read(config, "issdk", isSdk);
  Read(config, "is_open_upgrade", isOpenUpgrade);
  Read(config, "use_remote_config", useRemoteConfig);
  Read(config, "appid", appId);
  Read(config, "name", name);
  Read(config, "res_version", resVersion);
  Read(config, "min_version", lowestResVer);
  Read(config, "sentient_res_version", sentientResVer);
  Read(config, "res_load_mode", resLoadMode);
  Read(config, "is_sandbox", isSandBox);
  Read(config, "app_identifier", appIdentifier);
}

nlohmann::ordered_json AppConfigData::ToJson() const {
  nlohmann::ordered_json out;
  out["name"] = name;
  out["appid"] = appId;
  out["build_id"] = buildId;
  out["build_number"] = buildNumber;
  out["issdk"] = isSdk;
  out["is_open_upgrade"] = isOpenUpgrade;
  out["select_server_index"] = selectServerIndex;
  out["select_upgrade_url_index"] = selectUpgradeUrlIndex;
  out["res_load_mode"] = static_cast<std::int32_t>(resLoadMode);
  out["res_version"] = resVersion;
  out["min_version"] = lowestResVer;
  out["is_sandbox"] = isSandBox;
  out["use_remote_config"] = useRemoteConfig;
  out["app_identifier"] = appIdentifier;
  out["sentient_res_version"] = sentientResVer;
  out["server_list"] = serverList;
  out["upgrade_url_list"] = upgradeUrlList;
  return out;
}

std::int32_t AppConfigData::IncrementBuildNumber() { return Step(buildNumber, 1); }
std::int32_t AppConfigData::DecrementBuildNumber() { return Decrement(buildNumber); }
std::int32_t AppConfigData::IncrementBuildID() { return Step(buildId, 1); }
std::int32_t AppConfigData::DecrementBuildID() { return Decrement(buildId); }

std::vector<std::string>& AppConfigData::ServerList() { return ToBackslashes(serverList); }
std::vector<std::string>& AppConfigData::UpgradeUrlList() { return ToBackslashes(upgradeUrlList); }

}  // namespace Runtime
