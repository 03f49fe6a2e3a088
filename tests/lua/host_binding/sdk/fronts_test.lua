-- Purchases, sharing, app links and analytics from Lua; the results come back through the registry
-- on the main thread.
local SDK = ZanuSDK
local results = {}
local function record(kind)
  return function(code, data) results[#results + 1] = kind .. " " .. code .. " " .. data end
end
SDK.ZanuSDKEvent.SetPayCallback(record("pay"))
SDK.ZanuSDKEvent.SetConsumeCallback(record("consume"))
SDK.ZanuSDKEvent.SetShareCallback(record("share"))
SDK.ZanuSDKEvent.SetInviteCallback(record("invite"))

-- A purchase: options as the game fills them, nil texts written as null.
local options = SDK.ZanuSDKPayOptions.new()
options.ProductId = "p1"
options.OrderId = "o1"
options.ItemId = "i1"
expect_equal("i1", options.ItemId)
expect_equal('{"product_id":"p1","order_id":"o1"}', options:ToJson())
options.OrderId = nil
expect_equal(nil, options.OrderId)
expect_equal('{"product_id":"p1","order_id":null}', options:ToJson())
expect_error("bad argument #1 to 'ZanuSDK.ZanuSDKPayOptions.ProductId' (expected string, got table)", function() options.ProductId = {} end)

HostControl.setPurchaseResult(0, "receipt-1")
HostControl.setConsumeResult(0, "consumed-1")
SDK.ZanuSDKPay.Init()
SDK.ZanuSDKPay.Pay(SDK.ZanuSDKPayType.ZanuSDKPayTypeIAP, options)
SDK.ZanuSDKPay.Pay(SDK.ZanuSDKPayType.ZanuSDKPayTypeUnknown, options)
SDK.ZanuSDKPay.FinishPay("token-1")
SDK.ZanuSDKPay.ReplacementOrder()
expect_error("bad argument #2 to 'Pay' (expected ZanuSDK.ZanuSDKPayOptions, got table)", function()
  SDK.ZanuSDKPay.Pay(SDK.ZanuSDKPayType.ZanuSDKPayTypeIAP, {ProductId = "p1"})
end)
local calls = HostControl.callsOn("ZanuSDKPayTypeIAP")
expect_equal('ZanuSDKPayTypeIAP.buy("{"product_id":"p1","order_id":null}")', calls[2])
expect_equal(4, #calls, "an unknown type buys nothing")

-- Sharing and invitations; no result reaches the invite slot.
local share = SDK.ZanuSDKShareOptions.new("shot.jpg", nil)
expect_equal('{"image_path":"shot.jpg","link":null}', share:ToJson())
share.link = "https://example.test"
SDK.ZanuSDKShare.FacebookShare(share)
local invite = SDK.ZanuSDKInviteOptions.new("Join", "Play with me")
expect_equal('{"Title":"Join","Message":"Play with me"}', invite:ToJson())
SDK.ZanuSDKShare.FacebookInvite(invite)
expect_contains('ZanuSDKShareFacebook.invite("Join", "Play with me")', HostControl.callsOn("ZanuSDKShareFacebook"))
assert(HostControl.reportShare(0, "post-9"))

HostControl.awaitIdle()
expect_equal(0, #results)
testing.Frame()
expect_equal("pay 0 receipt-1,consume 0 consumed-1,share 0 post-9", table.concat(results, ","))

-- App links and analytics.
HostControl.setAppLink("campaign=spring")
expect_equal("campaign=spring", SDK.ZanuSDKAppLinks.GetAppLinkParams())
SDK.ZanuSDKAppLinks.ResetAppLinkParams()
expect_equal(2, #HostControl.callsOn("ZanuSDKLinkTypeIAP"))
expect_equal(0, SDK.ZanuSDKLinkType.ZanuSDKLinkTypeIAP)
expect_equal(0, SDK.ZanuSDKShareType.ZanuSDKShareFacebook)

SDK.ZanuSDKAnalysis.AddAppsFlyerCustomEvent(SDK.CustomAFEventName.Patch_Start, "")
SDK.ZanuSDKAnalysis.AddFacebookCustomEvent(SDK.CustomAFEventName.Share, '{"to":"friends"}')
expect_equal('ZanuSDKEventTypeAppsflyer.logEvent("Patch_Start", "")', HostControl.callsOn("ZanuSDKEventTypeAppsflyer")[1])
expect_equal('ZanuSDKEventTypeFacebook.logEvent("Share", "{"to":"friends"}")', HostControl.callsOn("ZanuSDKEventTypeFacebook")[1])
expect_equal(1, SDK.ZanuSDKEvntType.ZanuSDKEventTypeAppsflyer)
for _, name in ipairs({"Share", "Invite", "Af_Purchase", "Patch_Check", "Patch_Start", "Patch_Finish", "Hotfix_page",
                       "Welcome_page"}) do
  expect_equal(name, SDK.CustomAFEventName[name])
end
-- The frame-deferred sends end at the end of their frame and send nothing.
HostControl.clearCalls()
local deferred = SDK.ZanuSDKAnalysis.IEAddAppsFlyerCustomEvent("Share", "")
expect_equal(false, deferred.IsDone)
testing.Frame()
expect_equal(true, deferred.IsDone)
expect_equal(0, #HostControl.calls())
