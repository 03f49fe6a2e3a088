-- A QR code the game shows on its own screen, saved from the screen into the phone's gallery as a
-- player's screenshot would be, then scanned back from there as a picture the player picks.
local wait = require("tour.wait")

local step = {name = "qr"}

local TEXT = "cardshell://room/42"
local SIDE = 240

-- A canvas seen through a camera of its own: a capture reads the screen through the canvas's camera.
local function CodeScreen()
  local eye = engine.GameObject.Create("QrCamera")
  local canvas = engine.GameObject.Create("QrCanvas")
  local view = canvas:AddComponent("engine.Canvas")
  view.worldCamera = eye:AddComponent("engine.Camera")
  view.renderMode = engine.RenderMode.ScreenSpaceCamera
  local code = engine.GameObject.Create("QrCode", canvas)
  code.transform.sizeDelta = engine.Vector2.new(SIDE, SIDE)
  code:AddComponent("engine.RawImage").texture = engine.QrCode.Encode(TEXT, SIDE)
  return code, {eye, canvas}
end

-- The text the scanner reads from the picture the player picks; false when it finds no code.
local function ScanPicked()
  local holder = engine.GameObject.Create("QrScanner")
  local scanner = holder:AddComponent("Runtime.EasyWebCamTexture")
  local scanned
  scanner.onScanCompleted = function(text) scanned = text or false end
  scanner:FromPhotoLibrary(80)
  wait.Until("the picked picture's scan", function() return scanned ~= nil end)
  engine.Object.Destroy(holder)
  return scanned
end

function step.Run()
  local code, objects = CodeScreen()
  coroutine.yield() -- shown from this frame on
  local path = engine.Application.persistentDataPath .. "/Pictures/qr.jpg"
  local capture = Runtime.ScreenShotUtil.ScreenCaptureByUI(code, path)
  wait.Until("the capture of the code", function() return capture.IsDone end)
  local scanned = ScanPicked()
  for _, object in ipairs(objects) do engine.Object.Destroy(object) end
  if not scanned then error("no code in the picked picture") end
  print("qr: scanned " .. scanned)
end

return step
