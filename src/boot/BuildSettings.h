#pragma once

#include <stdexcept>
#include <string>

namespace Runtime {

// A build-settings.json that breaks its format; the message names the file and what is wrong.
class BuildSettingsError : public std::runtime_error {
 public:
  explicit BuildSettingsError(const std::string& what) : std::runtime_error("build-settings.json: " + what) {}
};

// The settings an app is built with, from its built-in resource "build-settings.json", written when
// the app is built so that no host name or key lives in the source:
//
//   {"report_host": "reports.example.com", "report_pub_key": "3082010A0282010100...",
//    "script_key": "<32 characters>", "script_iv": "<16 characters>", "script_public_key":
//    "BgIAAACkAABSU0Ex...", "require_signed_scripts": false}
//
// "report_host" is a host with an optional port (8083 when none is given) or an https base
// address; empty or absent, the app sends no boot reports. "report_pub_key" is the public key the
// report server's certificate must carry: the DER RSA public key as upper-case hexadecimal.
// "script_key" and "script_iv" are the cipher key (16, 24 or 32 ASCII characters: AES-128, -192 or
// -256) and IV (16) of protected scripts; one needs the other. "script_public_key" is `PUBLIC_KEY`,
// the key that signed scripts are verified with (boot/PublicKeyBlob.h). Each may be absent: the
// scripts that need it then fail to read when they are read. "require_signed_scripts" (false when
// absent) makes every path that loads a Lua script or a protocol schema (lua/host/ScriptReader.h)
// take the signed form only, so downloaded code is checked before it runs: an unsigned or altered script is refused
// with the signature check's error and the game does not start; it needs "script_public_key".
// Members this reader does not know are left to their own readers.
struct BuildSettings {
  static constexpr const char* kFileName = "build-settings.json";
  static constexpr const char* kReportPath = "/gm/apigm/eventElapseTime/save";
  static constexpr int kReportPort = 8083;

  std::string reportHost;
  std::string reportPubKey;
  // Where boot reports are posted; empty when reporting is off.
  std::string reportUrl;
  // Empty when absent.
  std::string scriptKey;
  std::string scriptIv;
  std::string scriptPublicKey;
  bool requireSignedScripts = false;

  // Reads the built-in resource; an app without one has empty settings. Throws BuildSettingsError
  // for a broken one.
  static BuildSettings Load();
  static BuildSettings FromText(const std::string& text);
};

}  // namespace Runtime
