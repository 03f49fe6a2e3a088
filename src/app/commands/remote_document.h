#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace app {

// The parts of the remote configuration document (served at "/version") that `cardshell remote`
// writes, each named after its key; what is not given stays as the document has it.
struct RemoteParts {
  // The app entry "apps"/APPID and its build entry "apps"/APPID/BUILD.
  std::string appid;
  std::optional<int> build;
  std::optional<std::string> storeUrl, facebookUrl;  // "store_url", "facebook_url" of the app entry
  std::optional<std::string> status;                 // the build entry's "status"
  std::optional<bool> isOpenUpgrade, isOpenSdk, isOpenSandbox, isOpenReport;
  // The servers entry "servers"/SERVERS (by default the status given, else "production").
  std::string servers;
  std::optional<std::string> resUrl, resUrlBackup;  // "res_url", "res_url_backup"
  std::optional<std::vector<std::string>> loginHosts;
  // "langs"/PLATFORM and "version"/PLATFORM: a language table and a remote manifest.
  std::string platformKey = "android";
  std::optional<nlohmann::ordered_json> langs;
  std::optional<nlohmann::ordered_json> version;
};

// Writes `parts` into `document` (an object; members keep their order). Throws
// std::runtime_error when a part needs what was not given (an app entry's part without its app
// id, a build entry's without its build) or the document's member in the way is not an object.
void ApplyRemoteParts(nlohmann::ordered_json& document, const RemoteParts& parts);

// What is wrong with the document as the boot would read it: for every app entry and build entry
// it has, RemoteConfigProblem's finding for each platform key (which also checks "langs" and
// "version"). When `appid` is given, for that app and `build` alone, and also when the document
// has no entry for them (the boot then logs an error and keeps the app's own switches). Members
// the boot can do without ("langs", "version": it fetches the files instead) are not problems.
std::vector<std::string> RemoteDocumentProblems(const nlohmann::json& document,
                                                const std::vector<std::string>& platformKeys,
                                                const std::string& appid = "", int build = 0);

}  // namespace app
