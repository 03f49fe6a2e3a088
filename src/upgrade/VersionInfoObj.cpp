#include "upgrade/VersionInfoObj.h"
#include "engine/json_parse.h"

#include <stdexcept>

namespace Runtime {
namespace {

using nlohmann::json;

void ReadText(const json& manifest, const char* key, std::string& field) {
  auto member = manifest.find(key);
  if (member == manifest.end()) return;
  if (!member->is_string()) throw std::invalid_argument(std::string("\"") + key + "\" must be a text");
  field = member->get<std::string>();
}

std::vector<AssetObj> ReadAssets(const json& manifest) {
  auto member = manifest.find("assets");
  if (member == manifest.end()) return {};
  if (!member->is_array()) throw std::invalid_argument("\"assets\" must be an array");
  std::vector<AssetObj> assets;
  assets.reserve(member->size());
  for (std::size_t i = 0; i < member->size(); ++i)
    assets.push_back(AssetObj::FromJson((*member)[i], "\"assets\"[" + std::to_string(i) + "]"));
  return assets;
}

}  // namespace

VersionInfoObj VersionInfoObj::Parse(const std::string& text) {
  json manifest;
  try {
    manifest = engine::ParseJson<json>(text);
  } catch (const json::parse_error& e) {
    throw std::invalid_argument(std::string("not valid JSON: ") + e.what());
  }
  return FromJson(manifest);
}

VersionInfoObj VersionInfoObj::FromJson(const json& manifest) {
  if (!manifest.is_object()) throw std::invalid_argument("a manifest must be a JSON object");
  VersionInfoObj info;
  ReadText(manifest, "appVer", info.appVer);
  ReadText(manifest, "resVer", info.resVer);
  ReadText(manifest, "lowestResVer", info.lowestResVer);
  ReadText(manifest, "sentientResVer", info.sentientResVer);
  info.assets = ReadAssets(manifest);
  return info;
}

nlohmann::ordered_json VersionInfoObj::ToJson() const {
  auto list = nlohmann::ordered_json::array();
  for (const auto& asset : assets) list.push_back(asset.ToJson());
  return nlohmann::ordered_json{{"appVer", appVer},
                                {"resVer", resVer},
                                {"lowestResVer", lowestResVer},
                                {"sentientResVer", sentientResVer},
                                {"assets", std::move(list)}};
}

std::string VersionInfoObj::ToJsonText() const { return ToJson().dump(4); }

}  // namespace Runtime
