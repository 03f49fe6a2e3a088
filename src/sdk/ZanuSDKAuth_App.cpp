/*
 * Runs an app-level sign-in through one static callback slot. Login puts OnLogin in the slot;
 * LoginCompletedCallback later empties it, packs the outcome into CallbackArgs and runs it.
 * OnLogin then raises the registered LoginCallback with the error text or the user as JSON. Slot
 * and last result code are static, so all instances share them.
 */
#include "sdk/ZanuSDKAuth_App.h"

#include <stdexcept>

#include "engine/log.h"
#include "sdk/ZanuSDKEvent.h"

namespace ZanuSDK {

using engine::Log;

ZanuSDKAuth_App::ZanuSDKAuth_App(std::shared_ptr<ZanuSDKAuthOptions> options)
    : options_(std::move(options)) {}

void ZanuSDKAuth_App::Login() {
  Log::Info("ZanudSDKAuth_APP->Login");
  Login(&ZanuSDKAuth_App::OnLogin);
}

void ZanuSDKAuth_App::Logout() { Log::Info("ZanudSDKAuth_APP->Logout"); }

bool ZanuSDKAuth_App::HasPreviousLogin() {
  Log::Info("ZanudSDKAuth_APP->HasPreviousLogin");
  return true;
}

void ZanuSDKAuth_App::RestorePreviousLogin() { Log::Info("ZanudSDKAuth_APP->RestorePreviousLogin"); }

void ZanuSDKAuth_App::Login(Callback callback) {
  if (s_LoginCompletedCallback) throw std::logic_error("Login called while another login is in progress");
  s_LoginCompletedCallback = std::move(callback);
}

void ZanuSDKAuth_App::LoginCompletedCallback(int result, const UserInfo& info) {
  // A completion with no sign-in pending, such as a second one for the same sign-in, is dropped.
  if (!s_LoginCompletedCallback) return;
  // This is the struct nested in the class, which hides the namespace's CallbackArgs.
  CallbackArgs args;
  if (result != 0) {
    args.userInfo = info;
    // args.error also stays empty, which OnLogin reads as success.
    args.userInfo.error.clear();
  } else {
    args.error = info.error;
  }
  // Must be set before the completion runs, because OnLogin passes it on.
  s_lastResultCode = result;
  // The slot clears before the completion runs, so the completion may start the next sign-in.
  auto completion = std::move(s_LoginCompletedCallback);
  // Moving from a std::function leaves its content unspecified, so the slot is emptied explicitly.
  s_LoginCompletedCallback = nullptr;
  completion(args);
}

void ZanuSDKAuth_App::OnLogin(const CallbackArgs& args) {
  Log::Info("ZanudSDKAuth_APP->OnLogin");
  auto raise = ZanuSDKEvent::LoginCallback();
  if (!args.error.empty()) {
    Log::Error("Errors occurred: " + args.error);
    // Here the data is plain error text, not JSON.
    if (raise) raise(-1, args.error);
    return;
  }
  const UserInfo& user = args.userInfo;
  Log::Info("displayName: " + user.displayName);
  Log::Info("email: " + user.email);
  Log::Info("userId: " + user.userId);
  // Filled by position: displayName becomes name and idToken becomes access_token.
  LoginCallbackInfo info{user.userId, user.displayName, user.email, user.idToken};
  std::string json = info.ToJson();
  Log::Info("resultCode: " + std::to_string(s_lastResultCode));
  if (raise) raise(s_lastResultCode, json);
}

}  // namespace ZanuSDK
