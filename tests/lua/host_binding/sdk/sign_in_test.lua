-- A sign-in as the game makes one: the registry's slot first, then the sign-in; the stand-in host
-- layer answers on a thread of its own and the result reaches Lua on the main thread, in a frame.
local SDK = ZanuSDK
local results = {}
local function on_login(code, data)
  results[#results + 1] = {code = code, data = data, frame = engine.Time.frameCount}
end
SDK.ZanuSDKEvent.SetAuthLoginCallback(on_login)
expect_equal(on_login, SDK.ZanuSDKEvent.LoginCallback, "a slot reads as the function it holds")
expect_equal(nil, SDK.ZanuSDKEvent.LogoutCallback)

HostControl.setSignInResult(0, '{"userid":"u1"}')
local auth = SDK.ZanuSDKAuth.GetAuth(SDK.ZanuSDKAuthGoogleOptions.new())
assert(tostring(auth):find("ZanuSDK.ZanuSDKAUthGoogle_Android", 1, true), tostring(auth))
auth:Login()
HostControl.awaitIdle()
expect_equal(0, #results, "the host layer has answered, but the result waits for the next frame")
testing.Frame()
expect_equal(1, #results)
expect_equal(0, results[1].code)
expect_equal('{"userid":"u1"}', results[1].data)
expect_equal(engine.Time.frameCount, results[1].frame, "the callback ran inside the frame")
local calls = HostControl.callsOn("ZanuSDKAuthTypeGoogle")
expect_equal('ZanuSDKAuthTypeGoogle.SetSDKLoginEvent(ZanuSDKLoginEvent)', calls[1])
expect_equal('ZanuSDKAuthTypeGoogle.Init("")', calls[2])
expect_equal("ZanuSDKAuthTypeGoogle.Login()", calls[3])

-- The rest of the sign-in interface reaches the module. The sign-in listener takes sign-in results
-- only; a sign-out listener raises the logout slot.
local signed_out = 0
SDK.ZanuSDKEvent.SetAuthLogoutCallback(function() signed_out = signed_out + 1 end)
HostControl.setHasPreLogin(true)
expect_equal(true, auth:HasPreviousLogin())
auth:RestorePreviousLogin()
auth:Logout()
expect_contains("ZanuSDKAuthTypeGoogle.LoginOut()", HostControl.callsOn("ZanuSDKAuthTypeGoogle"))
HostControl.awaitIdle()
testing.Frame()
expect_equal(0, signed_out)
SDK.ZanuLoginOut.new():onLoginOut()
expect_equal(1, signed_out)

-- Facebook: a missing client shows the dialog and still reports the result.
local facebook = SDK.ZanuSDKAuth.GetAuth(SDK.ZanuSDKAuthFacebookOptions.new())
assert(tostring(facebook):find("ZanuSDK.ZanuSDKAUthFaceBook_Android", 1, true))
assert(HostControl.reportSignIn("ZanuSDKAuthTypeFacebook", -1001, "no client"))
HostControl.awaitIdle()
testing.Frame()
expect_equal(-1001, results[2].code)
expect_equal(1, HostControl.openDialogCount())

-- A setter replaces the slot; an error inside the game's callback is logged with its traceback and
-- the frame goes on.
SDK.ZanuSDKEvent.SetAuthLoginCallback(function() error("sign-in handler broke") end)
testing.ClearLog()
assert(HostControl.reportSignIn("ZanuSDKAuthTypeGoogle", 5, "again"))
HostControl.awaitIdle()
testing.Frame()
expect_equal(2, #results, "the replaced function is not called")
local log = testing.ErrorLog()
assert(log:find("sign-in handler broke", 1, true) and log:find("stack traceback:", 1, true), log)
SDK.ZanuSDKEvent.SetAuthLoginCallback(nil)
expect_equal(nil, SDK.ZanuSDKEvent.LoginCallback)
