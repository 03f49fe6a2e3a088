#include "boot/BuildSettings.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "boot/PublicKeyBlob.h"
#include "engine/engine.h"
#include "engine/json_parse.h"

namespace Runtime {
namespace {

using nlohmann::json;

std::string TextMember(const json& document, const char* name) {
  if (!document.contains(name)) return "";
  const auto& value = document[name];
  if (!value.is_string()) throw BuildSettingsError(std::string("\"") + name + "\" must be a text");
  return value.get<std::string>();
}

bool FlagMember(const json& document, const char* name) {
  if (!document.contains(name)) return false;
  const auto& value = document[name];
  if (!value.is_boolean()) throw BuildSettingsError(std::string("\"") + name + "\" must be true or false");
  return value.get<bool>();
}

bool IsUpperHex(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](unsigned char c) { return std::isdigit(c) || (c >= 'A' && c <= 'F'); });
}

bool IsHostName(const std::string& host) {
  if (host.size() > 2 && host.front() == '[' && host.back() == ']')  // an IPv6 literal
    return std::all_of(host.begin() + 1, host.end() - 1,
                       [](unsigned char c) { return std::isxdigit(c) || c == ':' || c == '.'; });
  return !host.empty() && std::all_of(host.begin(), host.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '.' || c == '-';
  });
}

bool IsPort(const std::string& text) {
  if (text.empty() || text.size() > 5 ||
      !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
    return false;
  int port = std::stoi(text);
  return port > 0 && port < 65536;
}

const char* const kHostRule = "\"report_host\" must be a host with an optional port, or an https address";

// Checks "host" or "host:port" (a bracketed IPv6 literal may stand for the host) and returns it
// with `defaultPort` added when it names none.
std::string Authority(const std::string& hostAndPort, const std::string& defaultPort) {
  auto colon = hostAndPort.rfind(':');
  bool hasPort = colon != std::string::npos && hostAndPort.find(']', colon) == std::string::npos;
  std::string host = hasPort ? hostAndPort.substr(0, colon) : hostAndPort;
  std::string port = hasPort ? hostAndPort.substr(colon + 1) : defaultPort;
  if (!IsHostName(host) || (!port.empty() && !IsPort(port))) throw BuildSettingsError(kHostRule);
  return port.empty() ? host : host + ":" + port;
}

bool IsPlainPath(const std::string& path) {
  return std::all_of(path.begin(), path.end(), [](unsigned char c) {
    return c > ' ' && c < 0x7f && c != '?' && c != '#' && c != '\\' && c != '@';
  });
}

// An https base address ("https://reports.example.com:8443/base"), given by what follows the
// scheme; the report path is added to it. Without a port it is the https default.
std::string BaseReportUrl(const std::string& rest) {
  auto slash = std::min(rest.find('/'), rest.size());
  std::string path = rest.substr(slash);
  if (!IsPlainPath(path)) throw BuildSettingsError(kHostRule);
  while (!path.empty() && path.back() == '/') path.pop_back();
  return "https://" + Authority(rest.substr(0, slash), "") + path + BuildSettings::kReportPath;
}

std::string ReportUrlFor(const std::string& host) {
  if (host.empty()) return "";
  auto separator = host.find("://");
  if (separator == std::string::npos)
    return "https://" + Authority(host, std::to_string(BuildSettings::kReportPort)) +
           BuildSettings::kReportPath;
  auto scheme = host.substr(0, separator);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  // The pinned key is checked in the TLS handshake, so reports never go out over plain HTTP.
  if (scheme != "https") throw BuildSettingsError("\"report_host\" must be an https address: " + host);
  return BaseReportUrl(host.substr(separator + 3));
}

bool IsAscii(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c >= ' ' && c < 0x7f; });
}

void CheckCipherText(const char* name, const std::string& value, std::initializer_list<std::size_t> sizes,
                     const char* rule) {
  if (!IsAscii(value))
    throw BuildSettingsError(std::string("\"") + name + "\" must be printable ASCII characters");
  if (std::find(sizes.begin(), sizes.end(), value.size()) == sizes.end())
    throw BuildSettingsError(std::string("\"") + name + "\" must be " + rule + " characters, not " +
                             std::to_string(value.size()));
}

// The script cipher: a key of 16, 24 or 32 characters with a 16-character IV, or neither.
void CheckScriptCipher(const std::string& key, const std::string& iv) {
  if (key.empty() != iv.empty())
    throw BuildSettingsError(key.empty() ? "\"script_iv\" is set without \"script_key\""
                                         : "\"script_key\" is set without \"script_iv\"");
  if (key.empty()) return;
  CheckCipherText("script_key", key, {16, 24, 32}, "16, 24 or 32");
  CheckCipherText("script_iv", iv, {16}, "16");
}

void CheckPublicKey(const std::string& text) {
  if (text.empty()) return;
  try {
    PublicKeyBlob::FromBase64(text);
  } catch (const std::invalid_argument& e) {
    throw BuildSettingsError(std::string("\"script_public_key\" ") + e.what());
  }
}

}  // namespace

BuildSettings BuildSettings::Load() {
  auto text = engine::Engine::Get().app().LoadTextResource(kFileName);
  return text ? FromText(*text) : BuildSettings{};
}

BuildSettings BuildSettings::FromText(const std::string& text) {
  json document;
  try {
    document = engine::ParseJson<json>(text);
  } catch (const json::parse_error& e) {
    throw BuildSettingsError(std::string("not valid JSON: ") + e.what());
  }
  if (!document.is_object()) throw BuildSettingsError("the document must be a JSON object");
  BuildSettings settings;
  settings.reportHost = TextMember(document, "report_host");
  settings.reportPubKey = TextMember(document, "report_pub_key");
  if (!IsUpperHex(settings.reportPubKey) || settings.reportPubKey.size() % 2 != 0)
    throw BuildSettingsError("\"report_pub_key\" must be upper-case hexadecimal bytes");
  settings.reportUrl = ReportUrlFor(settings.reportHost);
  if (!settings.reportUrl.empty() && settings.reportPubKey.empty())
    throw BuildSettingsError("\"report_pub_key\" is required when \"report_host\" is set");
  settings.scriptKey = TextMember(document, "script_key");
  settings.scriptIv = TextMember(document, "script_iv");
  CheckScriptCipher(settings.scriptKey, settings.scriptIv);
  settings.scriptPublicKey = TextMember(document, "script_public_key");
  CheckPublicKey(settings.scriptPublicKey);
  settings.requireSignedScripts = FlagMember(document, "require_signed_scripts");
  // Fails here, where the app is configured, rather than at the first script.
  if (settings.requireSignedScripts && settings.scriptPublicKey.empty())
    throw BuildSettingsError("\"require_signed_scripts\" needs \"script_public_key\"");
  return settings;
}

}  // namespace Runtime
