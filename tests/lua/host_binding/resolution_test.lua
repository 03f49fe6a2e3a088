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
