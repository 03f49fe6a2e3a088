#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace Runtime {

// A host and port pair; text form "host:port".
class ServerInfo {
 public:
  nlohmann::ordered_json ToJson() const;
  ServerInfo& FromJson(const nlohmann::json& json);
  std::string ToString() const;
  // Empty text leaves the object unchanged. Throws std::invalid_argument for text without ":"
  // or a port that is not a decimal 32-bit integer.
  ServerInfo& FromString(const std::string& text);

  std::string host;
  std::int32_t port = 0;
};

}  // namespace Runtime
