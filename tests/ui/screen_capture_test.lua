-- A screen capture started from Lua: a 100 x 50 rectangle at canvas scale 2 gives a 200 x 100
-- JPEG once the frame is drawn, replacing an older file.
local Vector2 = engine.Vector2
local root = GameObject.Create("Canvas")
root:AddComponent("engine.Canvas").scaleFactor = 2
local rect = ui_box("Share", root, Vector2.new(100, 50))
testing.Frame()

local path = engine.Application.persistentDataPath .. "/share.jpg"
local old = assert(io.open(path, "wb"))
old:write("an older capture")
old:close()

-- the rectangle as scripts hold it: its (rectangle) transform
local capture = Runtime.ScreenShotUtil.ScreenCaptureByUI(rect.transform, path)
expect_equal(false, capture.IsDone)
testing.Frame()
expect_equal(true, capture.IsDone)
assert(testing.ErrorLog():find("ScreenCaptureByUI, factor:2, x:540, y:310, w:200, h:100", 1, true))

local file = assert(io.open(path, "rb"))
local jpeg = file:read("a")
file:close()
expect_equal("\xFF\xD8", jpeg:sub(1, 2), "a JPEG's start")
-- The frame header: marker, length, precision, then height and width, big-endian.
local frame = assert(jpeg:find("\xFF\xC0", 1, true), "a baseline frame header")
local height, width = string.unpack(">I2I2", jpeg, frame + 5)
expect_equal(200, width)
expect_equal(100, height)
