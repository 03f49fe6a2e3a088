-- NativeInterface and Permission through the stand-in host layer; the host's callbacks reach Lua
-- on the main thread, in the frame after the host layer called back.
HostControl.setDeviceIdentifier("device-42")
HostControl.setLanguage("th_TH")
HostControl.setCountry("TH")
HostControl.setNotchHeight("31.5")
expect_equal("device-42", NativeInterface.GetDeviceIdentifier())
expect_equal("th_TH", NativeInterface.GetLanguage())
expect_equal("TH", NativeInterface.GetCountry())
expect_equal(31.5, NativeInterface.GetNotchHeight())
expect_equal(31.5, NativeInterface.GetNotchWidth())
NativeInterface.VibretePhone(3, 200)
NativeInterface.FullPackageUpdate("https://example.test/app.apk")
NativeInterface.SetWindowTitle("not shown")
NativeInterface.CopyToClippingBoard("copied")
local calls = HostControl.callsOn("ConvenientUtils")
expect_equal("ConvenientUtils.vibratePhone(activity, 3, 200)", calls[4])
expect_equal('ConvenientUtils.downloadAndInstallApk(activity, "https://example.test/app.apk")', calls[5])
expect_equal(5, #calls, "the title and the clipboard need no host call")

HostControl.setNotchHeight("tall")
expect_error('not a decimal number: "tall"', NativeInterface.GetNotchHeight)
expect_error("bad argument #1 to 'VibretePhone' (expected integer, got string)", function()
  NativeInterface.VibretePhone("hard", 1)
end)

-- A dialog's buttons: only the pressed one's function runs, inside a frame.
local pressed = {}
NativeInterface.ShowAlertDialogOKAndCancel("T", "C", "Yes", function() pressed[#pressed + 1] = "yes" end, "No",
                                           function() pressed[#pressed + 1] = "no " .. engine.Time.frameCount end)
assert(HostControl.pressDialogCancel())
HostControl.awaitIdle()
expect_equal(0, #pressed)
testing.Frame()
expect_equal("no " .. engine.Time.frameCount, table.concat(pressed, ","))
NativeInterface.ShowAlertDialogOK("T", "C", "OK", nil)
assert(HostControl.pressDialogOK())
HostControl.awaitIdle()
testing.Frame()
expect_equal(1, #pressed, "a dialog without a function ignores its button")

-- A picked image, and a permission's outcome through the registry.
local picked
NativeInterface.PickImageFromPhotoLibrary(80, function(b64, width, height) picked = b64 .. " " .. width .. "x" .. height end)
expect_equal('ZanuSDKSelectImage.select("80", GetImageCallback)', HostControl.callsOn("ZanuSDKSelectImage")[1])
assert(HostControl.deliverImage("aGVsbG8=", 640, 480))
HostControl.awaitIdle()
testing.Frame()
expect_equal("aGVsbG8= 640x480", picked)

local outcomes = {}
ZanuSDK.ZanuSDKEvent.SetGrantedCallback(function(p) outcomes[#outcomes + 1] = "granted " .. p end)
ZanuSDK.ZanuSDKEvent.SetDeniedCallback(function(p) outcomes[#outcomes + 1] = "denied " .. p end)
local permission = Permission.new()
permission:GetPermission("android.permission.CAMERA")
assert(HostControl.grantPermission("android.permission.CAMERA"))
permission:GetPermission("android.permission.READ_CONTACTS")
assert(HostControl.denyPermission("android.permission.READ_CONTACTS"))
HostControl.awaitIdle()
testing.Frame()
expect_equal("granted android.permission.CAMERA,denied android.permission.READ_CONTACTS", table.concat(outcomes, ","))
