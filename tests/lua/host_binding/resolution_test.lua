-- ResolutionConfig, CameraResolution.CameraView and ShaderManager from Lua.
expect_equal(1280, ResolutionConfig.DesignResolution.x)
expect_equal(720, ResolutionConfig.DesignResolution.y)
expect_equal(string.pack("f", 1.7777), string.pack("f", ResolutionConfig.DefaultAspectRatio))

local adapter = GameObject.Create("Camera"):AddComponent("CameraResolution")
expect_equal(string.pack("f", 1.7777), string.pack("f", adapter.designAspect))
expect_equal(60, adapter:CameraView(2340 / 1080, 60, 1000))
assert(math.abs(adapter:CameraView(2048 / 1536, 60, 1000) - 75.2) < 0.05, "a 4:3 screen widens the view")

expect_equal(nil, ShaderManager.Instance)
local manager = GameObject.Create("Shaders"):AddComponent("ShaderManager")
assert(ShaderManager.Instance == manager, "the first manager is the one")
manager.shaders = {engine.Shader.Find("UI/Default"), engine.Shader.Find("Custom/Glow")}
assert(manager:FindShader("Custom/Glow") == engine.Shader.Find("Custom/Glow"))
expect_equal("Custom/Glow", manager:FindShader("Custom/Glow").name)
expect_equal(nil, manager:FindShader("Missing"))

-- The adapters, on a 4:3 screen: the canvases match the width, the cameras widen, a background
-- grows evenly, a billboard turns with the main camera.
engine.Screen.SetResolution(2048, 1536)
local root = GameObject.Create("Canvas")
root:AddComponent("engine.Canvas")
local scaler = root:AddComponent("engine.CanvasScaler")
local main = GameObject.Create("Main Camera"):AddComponent("engine.Camera")
main.fieldOfView = 60
local adapters = GameObject.Create("Adapters")
local canvases = adapters:AddComponent(CanvasResolution)
expect_equal(string.pack("f", 1.7777), string.pack("f", canvases.defaultAspectRatio))
-- the camera adapter made above starts in the first frame too
local sign = GameObject.Create("Sign")
local billboard = sign:AddComponent(Billboard)
main.transform.localEulerAngles = engine.Vector3.new(0, 30, 0)
testing.Frame()
expect_equal(0, scaler.matchWidthOrHeight)
expect_equal(engine.CanvasScaler.ScaleMode.ScaleWithScreenSize, scaler.uiScaleMode)
assert(math.abs(main.fieldOfView - 75.2) < 0.05, "the main camera widens")
assert(billboard.camera == main, "the billboard's camera is the main one")
expect_equal(30, sign.transform.localEulerAngles.y)

local design = GameObject.Create("Design")
design.transform.sizeDelta = engine.Vector2.new(1280, 720)
testing.ClearLog()
design:AddComponent(BackgroundResolution)
assert(testing.ErrorLog():find("screenAspectRatio 1.333333 uiAspectRatio 1.7777 backgroundAspectRatio 1.777778", 1, true))
assert(math.abs(design.transform.sizeDelta.y - 720 * 1.7777 / (2048 / 1536)) < 0.01, "grown evenly")
