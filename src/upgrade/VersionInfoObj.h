#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "upgrade/AssetObj.h"

namespace Runtime {

// A version manifest (version.json): the built-in one, the downloaded one, the resource server's.
struct VersionInfoObj {
  std::string appVer;
  std::string resVer;
  std::string lowestResVer;    // local resources below it cannot be updated in place
  std::string sentientResVer;  // local resources below it get the update dialog first
  std::vector<AssetObj> assets;

  // Reads manifest text. Absent members read as empty texts and an empty asset list; unknown
  // members are ignored. Throws std::invalid_argument, saying what is wrong, for text that is not
  // a JSON object or a member of the wrong type.
  static VersionInfoObj Parse(const std::string& text);
  static VersionInfoObj FromJson(const nlohmann::json& json);
  nlohmann::ordered_json ToJson() const;
  // Indented, as version.json is written.
  std::string ToJsonText() const;

  friend bool operator==(const VersionInfoObj&, const VersionInfoObj&) = default;
};

}  // namespace Runtime
