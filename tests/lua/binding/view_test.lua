-- The screen, cameras and canvases as scripts see them.
local Vector2, Vector3 = engine.Vector2, engine.Vector3
expect_equal(1280, engine.Screen.width)
expect_equal(720, engine.Screen.height)
expect_error("out of range", function() engine.Screen.SetResolution(0, 720) end)

local root = GameObject.Create("Canvas")
local canvas = root:AddComponent("engine.Canvas")
local scaler = root:AddComponent(engine.CanvasScaler)
scaler.uiScaleMode = engine.CanvasScaler.ScaleMode.ScaleWithScreenSize
scaler.referenceResolution = Vector2.new(640, 360)
scaler.screenMatchMode = engine.CanvasScaler.ScreenMatchMode.MatchWidthOrHeight
scaler.matchWidthOrHeight = 1
expect_equal(2, canvas.scaleFactor)
expect_equal(engine.RenderMode.ScreenSpaceOverlay, canvas.renderMode)
expect_equal(true, canvas.isRootCanvas)
expect_equal(Vector2.new(640, 360), root.transform.sizeDelta)

local button = GameObject.Create("Button", root)
button.transform.sizeDelta = Vector2.new(100, 50)
button.transform.anchoredPosition = Vector2.new(100, 0)
button:AddComponent("engine.Image")
expect_equal(button, engine.EventSystem.current:RaycastScreen(Vector2.new(745, 315)))
expect_equal(nil, engine.EventSystem.current:RaycastScreen(Vector2.new(735, 315)))

local U = engine.RectTransformUtility
expect_equal(Vector2.new(10, -5), U.ScreenPointToLocalPointInRectangle(button.transform, Vector2.new(860, 350), nil))
expect_equal(Vector2.new(840, 360), U.WorldToScreenPoint(nil, Vector3.new(200, 0, 0)))
expect_equal(true, U.RectangleContainsScreenPoint(button.transform, Vector2.new(840, 360), nil))

-- The main camera, looked up by its tag.
expect_equal(nil, engine.Camera.main)
local eye = GameObject.Create("Eye")
eye.tag = "MainCamera"
local camera = eye:AddComponent("engine.Camera")
expect_equal(camera, engine.Camera.main)
expect_equal(1, engine.Camera.allCamerasCount)
camera.orthographic = true
camera.orthographicSize = 360
expect_equal(Vector3.new(0, 0, 1), camera.forward)
expect_equal(Vector3.new(0, 1, 0), camera.up)
canvas.worldCamera = camera
canvas.renderMode = engine.RenderMode.ScreenSpaceCamera
expect_equal(Vector2.new(10, -5), U.ScreenPointToLocalPointInRectangle(button.transform, Vector2.new(860, 350), camera))
expect_error("no render mode", function() canvas.renderMode = 9 end)
