-- Runtime.EasyWebCamTexture and engine.WebCamTexture from Lua: a frame without a code, then one with
-- a code, reported every frame until Reset; a picked picture with and without a code.
local object = GameObject.Create("Scanner")
object.transform.sizeDelta = engine.Vector2.new(120, 90)
local image = object:AddComponent("engine.RawImage")
local scanner = object:AddComponent("Runtime.EasyWebCamTexture")
expect_equal(true, scanner.isRotate)
expect_equal(60, scanner.fps)
scanner.fps = 30
assert(scanner:GetPixels32() == nil)
expect_equal(false, scanner.DidUpdateThisFrame)

local reports = {}
scanner.onScanCompleted = function(text) reports[#reports + 1] = text or "nil" end
testing.Frame()
testing.Frame()
local camera = scanner.WCTexture
assert(camera == image.texture)
expect_equal(true, camera.isPlaying)
expect_equal(120, camera.requestedWidth)
expect_equal(30, camera.requestedFPS)
expect_equal(120 * 90 * 4, #scanner:GetPixels32())

CameraControl.Feed(nil, 160, 120)
testing.Frame()
expect_equal(true, scanner.DidUpdateThisFrame)
expect_equal(160, camera.width)
expect_equal(160, scanner.ScanWidth)
CameraControl.AwaitHandBack(scanner)
CameraControl.Feed("lua table 9", 160, 120)
testing.Frame()
CameraControl.AwaitScan(scanner)
testing.Frame()
testing.Frame()
expect_equal("lua table 9,lua table 9", table.concat(reports, ","))
scanner:Reset()
testing.Frame()
expect_equal(2, #reports)

-- A picked picture: the host layer delivers it, the next frame decodes it.
reports = {}
scanner:FromPhotoLibrary(80)
assert(HostControl.deliverImage("aGVsbG8=", 4, 4))
HostControl.awaitIdle()
testing.Frame()
expect_equal("nil", table.concat(reports, ","))

-- A texture made by Lua plays the same camera, once the scanner has let it go.
GameObject.DestroyImmediate(object)
local texture = engine.WebCamTexture.new(64, 48, 15)
expect_equal(false, texture.isPlaying)
texture:Play()
CameraControl.Feed(nil, 8, 6)
testing.Frame()
expect_equal(true, texture.didUpdateThisFrame)
expect_equal(8 * 6 * 4, #texture:GetPixels32())
expect_equal(0, texture.videoRotationAngle)
expect_equal(false, texture.videoVerticallyMirrored)
texture:Stop()
expect_equal(false, texture.isPlaying)
