#pragma once

#include <functional>
#include <memory>

#include "sdk/IZanuSDKAuth.h"
#include "sdk/ZanuSDKAuthOptions.h"
#include "sdk/ZanuSDKAuthRecords.h"

namespace ZanuSDK {

// The app-level sign-in, completed by a platform sign-in that reports through
// LoginCompletedCallback. At most one sign-in is pending at a time.
class ZanuSDKAuth_App : public IZanuSDKAuth {
 public:
  struct CallbackArgs {
    UserCredentialState credentialState = UserCredentialState::Revoked;
    UserInfo userInfo;
    std::string error;
  };
  using Callback = std::function<void(const CallbackArgs&)>;

  explicit ZanuSDKAuth_App(std::shared_ptr<ZanuSDKAuthOptions> options);

  void Login() override;
  void Logout() override;
  bool HasPreviousLogin() override;
  void RestorePreviousLogin() override;

  // Registers the completion of the pending sign-in; throws std::logic_error while one is pending.
  void Login(Callback callback);

  // The platform sign-in's end: a non-zero result carries the user, result 0 the error in `info`.
  static void LoginCompletedCallback(int result, const UserInfo& info);

  std::shared_ptr<ZanuSDKAuthOptions> options_;
  static inline Callback s_LoginCompletedCallback;
  static inline int s_lastResultCode = 0;

 private:
  static void OnLogin(const CallbackArgs& args);
};

}  // namespace ZanuSDK
