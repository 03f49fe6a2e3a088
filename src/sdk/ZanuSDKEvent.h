/*
 * Links the SDK's listeners to game code through static callback slots. Game code fills a slot
 * with its setter; a listener such as ZanuLogin reads it with the getter, tests it and calls it
 * with the result. Passing nullptr to a setter empties the slot. Nothing here locks, so slots must
 * be set on the same thread that raises them.
 */
#pragma once

#include <functional>
#include <string>

namespace ZanuSDK {

using ZanuSDKAuthLoginCallback = std::function<void(int resultCode, const std::string& data)>;
using ZanuSDKAuthLogoutCallback = std::function<void()>;
using ZanuSDKPayCallback = std::function<void(int resultCode, const std::string& data)>;
using ZanuSDKShareCallback = std::function<void(int resultCode, const std::string& data)>;
using ZanuSDKInviteCallback = std::function<void(int resultCode, const std::string& data)>;
using ZanuSDKPermissionDenied = std::function<void(const std::string& data)>;
using ZanuSDKPermissionGranted = std::function<void(const std::string& data)>;

// The registry through which every asynchronous SDK result reaches the game: one slot per kind,
// each holding at most one callback. A setter replaces what was there. Listeners raise the slots
// on the main thread; a result that finds its slot empty is dropped.
class ZanuSDKEvent {
 public:
  // The getters return a reference to the live slot. Copy it before calling, as ZanuLogin does: a
  // callback that replaces its own slot would otherwise be destroyed while it runs.
  static const ZanuSDKAuthLoginCallback& LoginCallback() { return loginCallback_; }
  static const ZanuSDKAuthLogoutCallback& LogoutCallback() { return logoutCallback_; }
  static const ZanuSDKPayCallback& PayCallback() { return payCallback_; }
  static const ZanuSDKShareCallback& ShareCallback() { return shareCallback_; }
  static const ZanuSDKInviteCallback& InviteCallback() { return inviteCallback_; }
  // Has the same function type as PayCallback but its own slot, so setting one leaves the other
  // alone.
  static const ZanuSDKPayCallback& ConsumeCallback() { return consumeCallback_; }
  static const ZanuSDKPermissionDenied& DeniedCallback() { return deniedCallback_; }
  // Reads the slot that SetGrantedCallback fills, despite the different spelling.
  static const ZanuSDKPermissionGranted& GranterCallback() { return granterCallback_; }

  // ZanuLogin reads the slot when a result arrives, so a sign-in already under way reports to the
  // newest callback. Whatever the old callback captured is released here, unless a copy is still
  // held.
  static void SetAuthLoginCallback(ZanuSDKAuthLoginCallback callback) {
    loginCallback_ = std::move(callback);
  }
  static void SetAuthLogoutCallback(ZanuSDKAuthLogoutCallback callback) {
    logoutCallback_ = std::move(callback);
  }
  static void SetPayCallback(ZanuSDKPayCallback callback) { payCallback_ = std::move(callback); }
  static void SetShareCallback(ZanuSDKShareCallback callback) { shareCallback_ = std::move(callback); }
  static void SetInviteCallback(ZanuSDKInviteCallback callback) { inviteCallback_ = std::move(callback); }
  static void SetConsumeCallback(ZanuSDKPayCallback callback) { consumeCallback_ = std::move(callback); }
  // Denied and granted have separate slots, so a caller interested in both outcomes must set both.
  static void SetDeniedCallback(ZanuSDKPermissionDenied callback) { deniedCallback_ = std::move(callback); }
  static void SetGrantedCallback(ZanuSDKPermissionGranted callback) {
    granterCallback_ = std::move(callback);
  }

 private:
  // inline gives the whole program one instance of each slot, though many source files include
  // this header. All start empty.
  static inline ZanuSDKAuthLoginCallback loginCallback_;
  static inline ZanuSDKAuthLogoutCallback logoutCallback_;
  static inline ZanuSDKPayCallback payCallback_;
  static inline ZanuSDKShareCallback shareCallback_;
  static inline ZanuSDKInviteCallback inviteCallback_;
  static inline ZanuSDKPayCallback consumeCallback_;
  static inline ZanuSDKPermissionDenied deniedCallback_;
  static inline ZanuSDKPermissionGranted granterCallback_;
};

}  // namespace ZanuSDK
