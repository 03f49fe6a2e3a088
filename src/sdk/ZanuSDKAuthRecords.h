#pragma once

#include <string>

namespace ZanuSDK {

enum class UserDetectionStatus { LikelyReal = 0, Unknown = 1, Unsupported = 2 };
enum class UserCredentialState { Revoked = 0, Authorized = 1, NotFound = 2 };

struct UserInfo {
  std::string userId;
  std::string email;
  std::string displayName;
  std::string idToken;
  std::string error;
  UserDetectionStatus userDetectionStatus = UserDetectionStatus::LikelyReal;
};

struct CallbackArgs {
  UserCredentialState credentialState = UserCredentialState::Revoked;
  UserInfo userInfo;
  std::string error;
};

// What a completed sign-in hands the game, as JSON.
struct LoginCallbackInfo {
  std::string userid;
  std::string name;
  std::string email;
  std::string access_token;

  // {"userid":..,"name":..,"email":..,"access_token":..}, keys in this order.
  std::string ToJson() const;
};

}  // namespace ZanuSDK
