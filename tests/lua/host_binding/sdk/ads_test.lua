-- Rewarded ads: placeholders that are never ready and raise nothing.
local SDK = ZanuSDK
local Type, Code = SDK.ZanuSDKAdsType, SDK.ZanuSDKAdsCode
expect_equal(-1, Code.Unkonwn)
expect_equal(2, Code.NoReady)
local facebook = SDK.ZanuSDKAds.LoadRewardedAd(Type.Facebook, "unit", "")
assert(tostring(facebook):find("ZanuSDK.ZanuSDKFacebookRewardedAd", 1, true), tostring(facebook))
expect_equal(false, facebook:IsReady())
expect_equal(Code.Unkonwn, facebook:Show())
expect_equal(Type.Facebook, facebook.type)
expect_equal(false, facebook.IsValid)
local google = SDK.ZanuSDK_GoogleAds.LoadRewardedAd("unit", "data")
expect_equal(Type.Google, google.type)
expect_equal(nil, SDK.ZanuSDKAds.LoadRewardedAd(Type.ThirdNetwork, "unit", ""))
expect_equal(nil, SDK.ZanuSDKAds.LoadRewardedAd(0, "unit", ""))
expect_equal(nil, SDK.ZanuSDK_ThirdNetworkAds.LoadRewardedAd("unit", ""))

local closed = false
google:Load("unit", "")
google:SetCloseCallback(function() closed = true end)
SDK.ZanuSDKGoogleRewardedAd.OnRewardedCloseCallback(true)
expect_equal(false, closed, "the setters store nothing")
google:Dispose()
google:Dispose()
expect_error("bad argument #1 to 'SetErrorCallback' (expected function, got string)", function()
  google:SetErrorCallback("not a function")
end)
SDK.ZanuSDK_ThirdNetworkAds.Initialize("game-1", true)
