#include "boot/AppConfiguration.h"

#include <algorithm>
#include <set>

#include "engine/engine.h"
#include "engine/json_parse.h"

namespace Runtime {
namespace {

using nlohmann::json;

json Parse(const std::string& text) {
  try {
    return engine::ParseJson<json>(text);
  } catch (const json::parse_error& e) {
    throw AppConfigError(std::string("not valid JSON: ") + e.what());
  }
}

AppConfigRoot ReadRoot(const json& document) {
  if (!document.is_object()) throw AppConfigError("the document must be a JSON object");
  if (!document.contains("configs") || !document["configs"].is_array())
    throw AppConfigError("\"configs\" must be an array of configurations");
  if (!document.contains("select") || !document["select"].is_number_integer())
    throw AppConfigError("\"select\" must be an integer");
  AppConfigRoot root;
  for (const auto& element : document["configs"]) {
    auto config = std::make_shared<AppConfigData>(element);
    if (root.Find(config->name))
      throw AppConfigError("configuration name \"" + config->name + "\" is used twice");
    root.configs.emplace_back(config->name, config);
  }
  auto select = document["select"].get<std::int64_t>();
  if (select < 0 || select >= static_cast<std::int64_t>(root.configs.size()))
    throw AppConfigError("\"select\" is " + std::to_string(select) + ", but there are " +
                         std::to_string(root.configs.size()) + " configurations");
  root.selectConfigIndex = static_cast<std::int32_t>(select);
  root.CurrentData = root.configs[static_cast<std::size_t>(select)].second;
  return root;
}

std::string WithSlashes(std::string entry) {
  std::replace(entry.begin(), entry.end(), '\\', '/');
  return entry;
}

const std::string& Entry(std::vector<std::string>& list, std::int32_t index, const char* what) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size())
    throw std::out_of_range(std::string(what) + " index " + std::to_string(index) +
                            " is outside its list of " + std::to_string(list.size()));
  return list[static_cast<std::size_t>(index)];
}

}  // namespace

void AppConfiguration::Load() {
  remote.FacebookUrl(std::string(AppRemoteConfiguration::kFacebookStorePage));
  auto text = engine::Engine::Get().app().LoadTextResource("appconfig.json");
  if (!text) throw AppConfigError("the built-in resource is missing");
  LoadFromText(*text);
}

void AppConfiguration::LoadFromText(const std::string& text) {
  auto root = ReadRoot(Parse(text));
  const auto& name = root.CurrentData->name;
  auto open = name.find('[');
  std::string status;
  if (open != std::string::npos) {
    auto close = name.find(']', open + 1);
    if (close == std::string::npos)
      throw AppConfigError("the current configuration name \"" + name + "\" has a \"[\" without a \"]\"");
    status = name.substr(open + 1, close - open - 1);
  }
  appConfigRoot = std::move(root);
  if (open != std::string::npos) appStatus = status;
}

std::string AppConfiguration::GetServerInfo() {
  auto& current = Current();
  return WithSlashes(Entry(current.ServerList(), current.selectServerIndex, "server"));
}

std::string AppConfiguration::GetUpgradeUrl() {
  auto& current = Current();
  auto& list = current.UpgradeUrlList();
  if (list.empty()) return "";
  return WithSlashes(Entry(list, current.selectUpgradeUrlIndex, "upgrade address"));
}

std::shared_ptr<AppConfigData> AppConfiguration::Select(const std::string& name) {
  auto index = appConfigRoot.IndexOf(name);
  if (index < 0) return nullptr;
  appConfigRoot.selectConfigIndex = index;
  appConfigRoot.CurrentData = appConfigRoot.configs[static_cast<std::size_t>(index)].second;
  return appConfigRoot.CurrentData;
}

}  // namespace Runtime
