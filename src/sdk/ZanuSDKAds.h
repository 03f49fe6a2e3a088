#pragma once

#include <memory>
#include <string>

#include "boot/Singleton.h"
#include "sdk/ZanuSDKAdsRewardedAd.h"

namespace ZanuSDK {

class ZanuSDK_GoogleAds : public Runtime::Pattern::Singleton<ZanuSDK_GoogleAds> {
 public:
  // A new Google ad; the unit id and custom data are not used.
  std::shared_ptr<IZanuSDKAdsRewardedAd> LoadRewardedAd(const std::string& unitId,
                                                        const std::string& customData);
};

class ZanuSDK_FacebookAds : public Runtime::Pattern::Singleton<ZanuSDK_FacebookAds> {
 public:
  std::shared_ptr<IZanuSDKAdsRewardedAd> LoadRewardedAd(const std::string& unitId,
                                                        const std::string& customData);
};

class ZanuSDK_ThirdNetworkAds : public Runtime::Pattern::Singleton<ZanuSDK_ThirdNetworkAds> {
 public:
  // Only logs the game id and the test flag.
  void Initialize(const std::string& gameId, bool testMode);
  // None: no third network is connected.
  std::shared_ptr<IZanuSDKAdsRewardedAd> LoadRewardedAd(const std::string& unitId,
                                                        const std::string& customData);
};

class ZanuSDKAds {
 public:
  static std::shared_ptr<IZanuSDKAdsRewardedAd> LoadRewardedAd(ZanuSDKAdsType type, const std::string& unitId,
                                                               const std::string& customData);
};

}  // namespace ZanuSDK
