/*
 * Chooses a rewarded ad by network. Google and Facebook each give a new placeholder ad that is
 * never ready, while the third network and unlisted values give null, so callers must test the
 * pointer. The unit id and custom data are passed along but do not change the result.
 */
#include "sdk/ZanuSDKAds.h"

#include "engine/log.h"

namespace ZanuSDK {

std::shared_ptr<IZanuSDKAdsRewardedAd> ZanuSDK_GoogleAds::LoadRewardedAd(const std::string&,
                                                                         const std::string&) {
  // Each call makes a separate object, but the callback slots are static and so shared by all
  // Google ads.
  return std::make_shared<ZanuSDKGoogleRewardedAd>();
}

std::shared_ptr<IZanuSDKAdsRewardedAd> ZanuSDK_FacebookAds::LoadRewardedAd(const std::string&,
                                                                           const std::string&) {
  return std::make_shared<ZanuSDKFacebookRewardedAd>();
}

void ZanuSDK_ThirdNetworkAds::Initialize(const std::string& gameId, bool testMode) {
  engine::Log::Info("ZanuSDK_ThirdNetworkAds Initialize gameId:" + gameId +
                    " testMode:" + (testMode ? "True" : "False"));
}

std::shared_ptr<IZanuSDKAdsRewardedAd> ZanuSDK_ThirdNetworkAds::LoadRewardedAd(const std::string&,
                                                                               const std::string&) {
  return nullptr;
}

std::shared_ptr<IZanuSDKAdsRewardedAd> ZanuSDKAds::LoadRewardedAd(ZanuSDKAdsType type,
                                                                  const std::string& unitId,
                                                                  const std::string& customData) {
  switch (type) {
    case ZanuSDKAdsType::Google:
      return ZanuSDK_GoogleAds::Instance().LoadRewardedAd(unitId, customData);
    case ZanuSDKAdsType::Facebook:
      return ZanuSDK_FacebookAds::Instance().LoadRewardedAd(unitId, customData);
    case ZanuSDKAdsType::ThirdNetwork:
      // The instance is not asked for an ad; its own LoadRewardedAd gives null too.
      ZanuSDK_ThirdNetworkAds::Instance();
      return nullptr;
  }
  // Reached when type holds a number without an enumerator, such as a cast 0 or 4.
  return nullptr;
}

}  // namespace ZanuSDK
