#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Runtime {

// The values that only the remote configuration document supplies.
class AppRemoteConfiguration {
 public:
  // The store page of the Facebook app, the default Facebook address of every load.
  static constexpr const char* kFacebookStorePage =
      "https://play.google.com/store/apps/details?id=com.facebook.katana";

  const std::string& AppStatus() const { return appStatus_; }
  void AppStatus(std::string value) { appStatus_ = std::move(value); }
  const std::optional<std::string>& ResUrl() const { return resUrl_; }
  void ResUrl(std::optional<std::string> value) { resUrl_ = std::move(value); }
  const std::optional<std::string>& ServerListUrl() const { return serverListUrl_; }
  void ServerListUrl(std::optional<std::string> value) { serverListUrl_ = std::move(value); }
  const std::optional<std::string>& StoreUrl() const { return storeUrl_; }
  void StoreUrl(std::optional<std::string> value) { storeUrl_ = std::move(value); }
  const std::optional<std::string>& FacebookUrl() const { return facebookUrl_; }
  void FacebookUrl(std::optional<std::string> value) { facebookUrl_ = std::move(value); }

  bool IsDevelopment() const { return appStatus_ == "development"; }
  bool IsProduction() const { return appStatus_ == "production"; }
  bool IsProducting() const { return appStatus_ == "producting"; }
  bool IsMaintenance() const { return appStatus_ == "maintenance"; }

  std::vector<std::string> loginHostList;

 private:
  std::string appStatus_ = "development";
  std::optional<std::string> resUrl_;
  std::optional<std::string> serverListUrl_;
  std::optional<std::string> storeUrl_;
  std::optional<std::string> facebookUrl_ = std::string(kFacebookStorePage);
};

}  // namespace Runtime
