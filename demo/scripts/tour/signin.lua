-- A sign-in through the SDK: the host layer answers on a thread of its own, and its result reaches
-- the game's callback on the main thread, inside a frame.
local cjson = require("cjson")
local wait = require("tour.wait")
local SDK = ZanuSDK

local step = {name = "sign-in"}

function step.Run()
  local result
  SDK.ZanuSDKEvent.SetAuthLoginCallback(function(code, data)
    result = {code = code, data = data, frame = engine.Time.frameCount}
  end)
  local asked = engine.Time.frameCount
  SDK.ZanuSDKAuth.GetAuth(SDK.ZanuSDKAuthGoogleOptions.new()):Login()
  wait.Until("the sign-in's result", function() return result ~= nil end)
  SDK.ZanuSDKEvent.SetAuthLoginCallback(nil)
  if result.code ~= 0 then error("the sign-in failed with " .. tostring(result.code) .. ": " .. tostring(result.data)) end
  local player = cjson.decode(result.data)
  print(("sign-in: Google, result %d, player %q, in a later frame: %s"):format(
    result.code, player.name, tostring(result.frame > asked)))
end

return step
