-- The app sign-in, completed by a platform sign-in through LoginCompletedCallback; its records are
-- Lua tables.
local SDK = ZanuSDK
local App = SDK.ZanuSDKAuth_App
local results = {}
SDK.ZanuSDKEvent.SetAuthLoginCallback(function(code, data) results[#results + 1] = code .. " " .. data end)

local auth = App.new(SDK.ZanuSDKAuthAppleIdOptions.new())
expect_equal(true, auth:HasPreviousLogin())
auth:Login()
App.LoginCompletedCallback(1, {userId = "u7", email = "e@x", displayName = "Seven", idToken = "tok"})
expect_equal('1 {"userid":"u7","name":"Seven","email":"e@x","access_token":"tok"}', results[1])
App.LoginCompletedCallback(1, {userId = "late"})
expect_equal(1, #results, "a report with nothing pending is ignored")

-- The game's own completion gets the record.
local got
auth:Login(function(args) got = args end)
expect_error("Login called while another login is in progress", function() auth:Login(function() end) end)
App.LoginCompletedCallback(0, {userId = "ignored", error = "cancelled",
                                userDetectionStatus = SDK.UserDetectionStatus.Unsupported})
expect_equal("cancelled", got.error)
expect_equal("", got.userInfo.userId, "a failed sign-in carries no user")
expect_equal(SDK.UserCredentialState.Revoked, got.credentialState)
auth:Login(function(args) got = args end)
App.LoginCompletedCallback(2, {userId = "u8", userDetectionStatus = SDK.UserDetectionStatus.Unsupported})
expect_equal("u8", got.userInfo.userId)
expect_equal(SDK.UserDetectionStatus.Unsupported, got.userInfo.userDetectionStatus)
expect_equal("", got.error)

expect_error("bad argument #2 to 'LoginCompletedCallback' (field 'email': expected string, got boolean)", function()
  App.LoginCompletedCallback(1, {email = true})
end)
expect_error("bad argument #2 to 'LoginCompletedCallback' (expected table, got string)", function()
  App.LoginCompletedCallback(1, "user")
end)
expect_equal('{"userid":"a","name":"","email":"","access_token":""}', SDK.LoginCallbackInfo.ToJson({userid = "a"}))
