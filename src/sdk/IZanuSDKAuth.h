#pragma once

namespace ZanuSDK {

// A sign-in: results arrive at the registry's LoginCallback and LogoutCallback.
class IZanuSDKAuth {
 public:
  virtual ~IZanuSDKAuth() = default;
  virtual void Login() = 0;
  virtual void Logout() = 0;
  virtual bool HasPreviousLogin() = 0;
  virtual void RestorePreviousLogin() = 0;
};

}  // namespace ZanuSDK
