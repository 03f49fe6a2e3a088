/*
 * Defines what a rewarded ad offers and a template that fulfils it without a network. The
 * placeholder accepts the calls, reports not ready, and does real work only in Dispose, which
 * empties the callback slots. The static entry points raise a slot only if something was assigned
 * to it directly. Each Network value makes its own class, so Google and Facebook ads have separate
 * slots.
 */
#pragma once

#include <functional>
#include <string>

namespace ZanuSDK {

enum class ZanuSDKAdsType { Google = 1, Facebook = 2, ThirdNetwork = 3 };
// Success is 0 and the other codes are not, so a cast to bool would read true on failure.
enum class ZanuSDKAdsCode { Unkonwn = -1, Success = 0, NoLoaded = 1, NoReady = 2 };

using ZanuSDKAdsRewardedAdLoadCallback = std::function<void()>;
using ZanuSDKAdsRewardedAdCompleteCallback = std::function<void()>;
using ZanuSDKAdsRewardedAdCloseCallback = std::function<void(bool isCompleted)>;
using ZanuSDKAdsRewardedAdErrorCallback = std::function<void(const std::string& errorMsg)>;

class IZanuSDKAdsRewardedAd {
 public:
  // Lets an ad be deleted through a pointer to this interface.
  virtual ~IZanuSDKAdsRewardedAd() = default;
  virtual void Load(const std::string& unitId, const std::string& customData) = 0;
  virtual void Dispose() = 0;
  virtual bool IsReady() = 0;
  virtual ZanuSDKAdsCode Show() = 0;
  virtual void SetLoadCallback(ZanuSDKAdsRewardedAdLoadCallback callback) = 0;
  virtual void SetCompleteCallback(ZanuSDKAdsRewardedAdCompleteCallback callback) = 0;
  virtual void SetCloseCallback(ZanuSDKAdsRewardedAdCloseCallback callback) = 0;
  virtual void SetErrorCallback(ZanuSDKAdsRewardedAdErrorCallback callback) = 0;
};

// A rewarded ad of a network that is not connected on this platform: never ready, shows nothing,
// and its setters store nothing, so its event entry points have nothing to raise.
template <ZanuSDKAdsType Network>
class ZanuSDKRewardedAdPlaceholder : public IZanuSDKAdsRewardedAd {
 public:
  // Nothing in this class changes isValid_, so the answer stays false, even after Load.
  bool IsValid() const { return isValid_; }
  // Being const, this member makes the ads copyable but not assignable.
  const ZanuSDKAdsType type = Network;

  void Load(const std::string&, const std::string&) override {}
  // The slots are static, so disposing one ad clears them for every ad of the same network.
  void Dispose() override {
    loadCallback = nullptr;
    closeCallback = nullptr;
    completeCallback = nullptr;
    errorCallback = nullptr;
  }
  bool IsReady() override { return false; }
  // Returns at once and raises no callback, so a caller must act on this code rather than wait for
  // a close or error event.
  ZanuSDKAdsCode Show() override { return ZanuSDKAdsCode::Unkonwn; }
  void SetLoadCallback(ZanuSDKAdsRewardedAdLoadCallback) override {}
  void SetCompleteCallback(ZanuSDKAdsRewardedAdCompleteCallback) override {}
  void SetCloseCallback(ZanuSDKAdsRewardedAdCloseCallback) override {}
  void SetErrorCallback(ZanuSDKAdsRewardedAdErrorCallback) override {}

  // Where an ad network would report its events.
  static void OnRewardedLoadCallback() {
    if (loadCallback) loadCallback();
  }
  static void OnRewardedCompleteCallback() {
    if (completeCallback) completeCallback();
  }
  static void OnRewardedCloseCallback(bool isCompleted) {
    if (closeCallback) closeCallback(isCompleted);
  }
  static void OnRewardedErrorCallback(const std::string& errorMsg) {
    if (errorCallback) errorCallback(errorMsg);
  }

  // One set of slots exists per Network value, not per object. They start empty, which is why the
  // entry points test before calling.
  static inline ZanuSDKAdsRewardedAdLoadCallback loadCallback;
  static inline ZanuSDKAdsRewardedAdCloseCallback closeCallback;
  static inline ZanuSDKAdsRewardedAdCompleteCallback completeCallback;
  static inline ZanuSDKAdsRewardedAdErrorCallback errorCallback;

 private:
  bool isValid_ = false;
};

using ZanuSDKGoogleRewardedAd = ZanuSDKRewardedAdPlaceholder<ZanuSDKAdsType::Google>;
using ZanuSDKFacebookRewardedAd = ZanuSDKRewardedAdPlaceholder<ZanuSDKAdsType::Facebook>;

}  // namespace ZanuSDK
