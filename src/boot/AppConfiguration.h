#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "boot/AppConfigError.h"
#include "boot/AppConfigRoot.h"
#include "boot/AppRemoteConfiguration.h"
#include "boot/Singleton.h"

namespace Runtime {

// The current build configuration from the built-in appconfig.json, and the values of the
// remote configuration document, for the rest of the run.
class AppConfiguration : public Pattern::Singleton<AppConfiguration> {
 public:
  AppConfigRoot& Root() { return appConfigRoot; }
  AppConfigData& Current() { return *appConfigRoot.CurrentData; }
  AppRemoteConfiguration& Remote() { return remote; }

  bool IsLocalProduction() const { return appStatus == "production"; }
  // The current configuration's resource load mode; absent while none is chosen.
  std::optional<ResLoadMode> LoadMode() const {
    if (!appConfigRoot.CurrentData) return std::nullopt;
    return appConfigRoot.CurrentData->ResourceLoadMode();
  }
  bool IsSDK() const { return appConfigRoot.CurrentData && appConfigRoot.CurrentData->isSdk; }

  // Reads the built-in resource "appconfig.json". Throws AppConfigError when it is missing or
  // breaks the format; the configurations read before stay untouched then.
  void Load();
  // Nothing is written back.
  void Save() {}
  // Reads the configurations from JSON text (what Load does with the resource's content).
  void LoadFromText(const std::string& text);

  std::string GetServerInfo();
  std::string GetUpgradeUrl();
  std::vector<std::string>& GetServerList() { return Current().ServerList(); }
  std::shared_ptr<AppConfigData> Select(const std::string& name);

  AppConfigRoot appConfigRoot;
  AppRemoteConfiguration remote;
  std::string appStatus = "development";
};

}  // namespace Runtime
