/*
 * Carries a host and port to and from JSON and "host:port" text. Both readers overwrite the object
 * they are called on and return it, so calls can be chained.
 */
#include "boot/ServerInfo.h"

#include <fmt/format.h>
#include <charconv>
#include <stdexcept>

namespace Runtime {

nlohmann::ordered_json ServerInfo::ToJson() const {
  nlohmann::ordered_json out;
  out["host"] = host;
  out["port"] = port;
  return out;
}

ServerInfo& ServerInfo::FromJson(const nlohmann::json& json) {
  host = json.at("host").get<std::string>();
  port = json.at("port").get<std::int32_t>();
  return *this;
}

std::string ServerInfo::ToString() const { return fmt::format("{0}:{1}", host, port); }

ServerInfo& ServerInfo::FromString(const std::string& text) {
  if (text.empty()) return *this;
  auto colon = text.find(':');
  if (colon == std::string::npos) throw std::invalid_argument("server address \"" + text + "\" has no port");
  auto rest = text.substr(colon + 1);
  // A second colon ends the port: "a:80:x" gives port 80.
  auto portText = rest.substr(0, rest.find(':'));
  std::int32_t parsed = 0;
  auto [end, error] = std::from_chars(portText.data(), portText.data() + portText.size(), parsed);
  // The parse must consume the whole port text, so "80a" is refused, as is a number beyond 32
  // bits.
  if (error != std::errc() || end != portText.data() + portText.size() || portText.empty())
    throw std::invalid_argument("server address \"" + text + "\" has no decimal port");
  // Assigned only after the port has parsed, so a throw leaves both fields as they were.
  host = text.substr(0, colon);
  port = parsed;
  return *this;
}

}  // namespace Runtime
