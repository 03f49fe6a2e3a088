#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace Runtime {

// Everything the document sets, read out of it before any of it is applied, so that applying
// cannot stop half-way on a value that turns out unreadable.
struct RemoteValues {
  enum class AppOutcome { NoApps, NoAppId, NoBuild, Build };
  AppOutcome app = AppOutcome::NoApps;
  std::optional<std::string> storeUrl;
  std::optional<std::string> facebookUrl;
  std::optional<int> compatibleBuild;  // a lower build entry than the build id asked for
  std::string status = "production";
  std::optional<bool> isOpenUpgrade, isOpenSdk, isOpenSandbox;
  bool isOpenReport = true;

  bool hasServers = false;
  struct Servers {
    std::string resUrl;
    std::optional<std::string> resUrlBackup;
    std::optional<std::vector<std::string>> loginHosts;
    std::string loginHostsText;
  };
  std::optional<Servers> servers;
  std::optional<std::string> languageInfo;
  std::optional<std::string> versionInfo;
};

// Reads the values of a document that RemoteConfigProblem accepted; changes nothing.
// `platformKey` is the lower-case platform name that keys "langs" and "version".
RemoteValues ReadRemoteValues(const nlohmann::json& document, const std::string& appId, int buildId,
                              const std::string& platformKey);

}  // namespace Runtime
