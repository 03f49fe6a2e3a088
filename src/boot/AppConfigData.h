#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "boot/ResLoadMode.h"

namespace Runtime {

// One named build configuration of appconfig.json.
class AppConfigData {
 public:
  AppConfigData() = default;
  // Reads each known key that is present; throws AppConfigError for a value of the wrong type.
  explicit AppConfigData(const nlohmann::json& config);

  nlohmann::ordered_json ToJson() const;

  std::int32_t IncrementBuildNumber();
  std::int32_t DecrementBuildNumber();
  std::int32_t IncrementBuildID();
  std::int32_t DecrementBuildID();

  const std::string& AppIdentifier() const { return appIdentifier; }
  void AppIdentifier(std::string value) { appIdentifier = std::move(value); }
  const std::string& ResVersion() const { return resVersion; }
  void ResVersion(std::string value) { resVersion = std::move(value); }
  const std::string& LowestResVer() const { return lowestResVer; }
  void LowestResVer(std::string value) { lowestResVer = std::move(value); }
  const std::string& SentientResVer() const { return sentientResVer; }
  void SentientResVer(std::string value) { sentientResVer = std::move(value); }
  const std::string& AppID() const { return appId; }
  void AppID(std::string value) { appId = std::move(value); }
  bool IsSDK() const { return isSdk; }
  void IsSDK(bool value) { isSdk = value; }
  bool IsOpenUpgrade() const { return isOpenUpgrade; }
  void IsOpenUpgrade(bool value) { isOpenUpgrade = value; }
  std::int32_t BuildID() const { return buildId; }
  void BuildID(std::int32_t value) { buildId = value; }
  std::int32_t BuildNumber() const { return buildNumber; }
  void BuildNumber(std::int32_t value) { buildNumber = value; }
  bool IsSandBox() const { return isSandBox; }
  void IsSandBox(bool value) { isSandBox = value; }
  bool UseRemoteConfig() const { return useRemoteConfig; }
  void UseRemoteConfig(bool value) { useRemoteConfig = value; }
  ResLoadMode ResourceLoadMode() const { return resLoadMode; }
  void ResourceLoadMode(ResLoadMode value) { resLoadMode = value; }
  const std::string& Name() const { return name; }

  // Reading either list rewrites its stored entries in place, every "/" becoming "\".
  std::vector<std::string>& ServerList();
  void ServerList(std::vector<std::string> value) { serverList = std::move(value); }
  std::vector<std::string>& UpgradeUrlList();
  void UpgradeUrlList(std::vector<std::string> value) { upgradeUrlList = std::move(value); }

  std::int32_t selectServerIndex = 0;
  std::vector<std::string> serverList;
  std::int32_t selectUpgradeUrlIndex = 0;
  std::vector<std::string> upgradeUrlList;
  std::int32_t buildId = 0;
  std::int32_t buildNumber = 0;
  bool isSdk = false;
  bool isOpenUpgrade = false;
  bool useRemoteConfig = false;
  std::string appId = "0";
  std::string name;
  std::string resVersion;
  std::string lowestResVer;
  std::string sentientResVer;
  ResLoadMode resLoadMode = ResLoadMode::Local;
  bool isSandBox = false;
  std::string appIdentifier;
};

}  // namespace Runtime
