/*
 * Pins down the rewarded ads: the factory gives an object for two of the types and null for the
 * others, and the objects it gives never become ready.
 */
#include <gtest/gtest.h>

#include "sdk/ZanuSDKAds.h"

namespace {

using namespace ZanuSDK;

TEST(RewardedAds, GoogleAndFacebookGivePlaceholdersThatAreNeverReady) {
  for (auto type : {ZanuSDKAdsType::Google, ZanuSDKAdsType::Facebook}) {
    auto ad = ZanuSDKAds::LoadRewardedAd(type, "any-unit", "");
    // The pointer is used right below, and other types do give null.
    ASSERT_TRUE(ad);
    ad->Load("any-unit", "");
    EXPECT_FALSE(ad->IsReady());
    EXPECT_EQ(ad->Show(), ZanuSDKAdsCode::Unkonwn);
    EXPECT_EQ(static_cast<int>(ad->Show()), -1);
  }
  auto facebook = std::dynamic_pointer_cast<ZanuSDKFacebookRewardedAd>(
      ZanuSDKAds::LoadRewardedAd(ZanuSDKAdsType::Facebook, "u", ""));
  ASSERT_TRUE(facebook);
  EXPECT_EQ(facebook->type, ZanuSDKAdsType::Facebook);
  EXPECT_FALSE(facebook->IsValid());
}

TEST(RewardedAds, ThirdNetworkAndUnknownTypesGiveNone) {
  EXPECT_EQ(ZanuSDKAds::LoadRewardedAd(ZanuSDKAdsType::ThirdNetwork, "u", ""), nullptr);
  EXPECT_EQ(ZanuSDKAds::LoadRewardedAd(static_cast<ZanuSDKAdsType>(0), "u", ""), nullptr);
}

TEST(RewardedAds, SettersStoreNothingSoEntryPointsRaiseNothing) {
  auto ad = ZanuSDKAds::LoadRewardedAd(ZanuSDKAdsType::Google, "u", "");
  bool called = false;
  ad->SetCloseCallback([&](bool) { called = true; });
  ad->SetErrorCallback([&](const std::string&) { called = true; });
  // The entry points are static, so a setter that had stored its callback in the class would turn
  // the flag true here.
  ZanuSDKGoogleRewardedAd::OnRewardedCloseCallback(true);
  ZanuSDKGoogleRewardedAd::OnRewardedErrorCallback("x");
  EXPECT_FALSE(called);
}

TEST(RewardedAds, DisposeClearsTheClassSlots) {
  // Written straight into the static slot, so that there is something for Dispose to clear.
  ZanuSDKFacebookRewardedAd::closeCallback = [](bool) {};
  ZanuSDKFacebookRewardedAd ad;
  ad.Dispose();
  // Repeating the call must do no harm.
  ad.Dispose();
  EXPECT_FALSE(ZanuSDKFacebookRewardedAd::closeCallback);
}

}  // namespace
