-- The sign-in options and GetAuth's choice, and what they refuse.
local SDK = ZanuSDK
local Type = SDK.ZanuSDKAuthOptions.ZanuSDKAuthType
for name, value in pairs({ZanuSDKAuthTypeUnknown = -1, ZanuSDKAuthTypeGoogle = 0, ZanuSDKAuthTypeFacebook = 1,
                          ZanuSDKAuthTypeAppAuth = 2}) do
  expect_equal(value, Type[name], name)
end
for class, type in pairs({ZanuSDKAuthGoogleOptions = Type.ZanuSDKAuthTypeGoogle,
                          ZanuSDKAuthFacebookOptions = Type.ZanuSDKAuthTypeFacebook,
                          ZanuSDKAuthAppleIdOptions = Type.ZanuSDKAuthTypeAppAuth}) do
  local options = SDK[class].new()
  expect_equal(type, options.AuthType, class)
  expect_equal("", options:ToJson(), class)
  assert(tostring(options):find("ZanuSDK." .. class, 1, true), tostring(options))
end

expect_equal(nil, SDK.ZanuSDKAuth.GetAuth(SDK.ZanuSDKAuthAppleIdOptions.new()), "no sign-in module for the app sign-in")
expect_equal(nil, SDK.ZanuSDKAuth.GetAuth(nil))
expect_error("bad argument #1 to 'GetAuth' (expected ZanuSDK.ZanuSDKAuthOptions, got string)", function()
  SDK.ZanuSDKAuth.GetAuth("google")
end)
expect_error("a sign-in needs its options, got nil", function() SDK.ZanuSDKAUthGoogle_Android.new(nil) end)
local google = SDK.ZanuSDKAUthGoogle_Android.new(SDK.ZanuSDKAuthGoogleOptions.new())
expect_equal(false, google:HasPreviousLogin())
