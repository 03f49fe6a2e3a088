-- The wait instructions a routine on a Runtime.LuaCoroutineRunner yields, on the manual clock.
local runner = GameObject.Create("Runner"):AddComponent(Runtime.LuaCoroutineRunner)
local trace = {}
local function note(text) trace[#trace + 1] = tostring(text) end
local function taken()
  local text = table.concat(trace, ",")
  trace = {}
  return text
end

-- Game seconds, from the yield on; a class is also called through `new`.
runner:StartCoroutine(function()
  coroutine.yield(engine.WaitForSeconds(1))
  note("1 s")
  coroutine.yield(engine.WaitForSeconds.new(0.5))
  note("1.5 s")
end)
testing.Frame(0.5)
expect_equal("", taken())
testing.Frame(0.5)
expect_equal("1 s", taken())
testing.Frame(0.25)
expect_equal("", taken())
testing.Frame(0.25)
expect_equal("1.5 s", taken())

-- Stopped game time holds game seconds, not real ones.
engine.Time.timeScale = 0
runner:StartCoroutine(function()
  coroutine.yield(engine.WaitForSeconds(1))
  note("game")
end)
runner:StartCoroutine(function()
  coroutine.yield(engine.WaitForSecondsRealtime(1))
  note("real")
end)
testing.Frame(0.5)
expect_equal("", taken())
testing.Frame(0.5)
expect_equal("real", taken())
engine.Time.timeScale = 1
testing.Frame(1)
expect_equal("game", taken())

-- The end of the frame comes within the frame; nil, a number and other values keep their waits.
runner:StartCoroutine(function()
  coroutine.yield()
  local first = engine.Time.frameCount
  coroutine.yield(engine.WaitForEndOfFrame())
  note(engine.Time.frameCount - first)
  coroutine.yield({})
  note(engine.Time.frameCount - first)
  coroutine.yield(2)
  note("2 s")
end)
testing.Frame()
testing.Frame()
expect_equal("0,1", taken(), "the end of the frame within it, then the next frame")
testing.Frame(1)
testing.Frame(0.5)
expect_equal("", taken())
testing.Frame(0.5)
expect_equal("2 s", taken())

-- A predicate is asked once a frame from the frame after the yield.
local ready, asked = false, 0
runner:StartCoroutine(function()
  coroutine.yield(engine.WaitUntil(function() asked = asked + 1 return ready end))
  note("ready")
  coroutine.yield(engine.WaitWhile(function() return ready end))
  note("unset")
end)
expect_equal(0, asked)
testing.Frame()
testing.Frame()
expect_equal(2, asked)
ready = true
testing.Frame()
expect_equal("ready", taken())
testing.Frame()
expect_equal("", taken())
ready = false
testing.Frame()
expect_equal("unset", taken())

-- A predicate's error ends its routine with the traceback.
testing.ClearLog()
runner:StartCoroutine(function()
  coroutine.yield(engine.WaitUntil(function() error("predicate broke") end))
  note("went on")
end)
testing.Frame()
testing.Frame()
expect_equal("", taken())
local log = testing.ErrorLog()
assert(log:find("LuaCoroutineRunner routine failed: ", 1, true), log)
assert(log:find("predicate broke", 1, true), log)
assert(log:find("stack traceback:", 1, true), log)

-- An asynchronous operation is waited for until it is done.
local loaded
runner:StartCoroutine(function()
  local request = engine.AssetBundle.LoadFromMemoryAsync(testing.BundleBytes("waits.unity3d", {["t.txt"] = "x"}))
  coroutine.yield(request)
  loaded = request.assetBundle
  local asset = loaded:LoadAssetAsync("t.txt", engine.TextAsset)
  coroutine.yield(asset)
  note(asset.asset.text)
end)
assert(testing.SettleUntil(function() return #trace > 0 end), testing.ErrorLog())
expect_equal("waits.unity3d", loaded.name)
expect_equal("x", taken())

-- Destroying the runner stops a routine that waits, and its wait.
asked = 0
runner:StartCoroutine(function()
  coroutine.yield(engine.WaitUntil(function() asked = asked + 1 return false end))
end)
testing.Frame()
GameObject.DestroyImmediate(runner.gameObject)
testing.Frame()
testing.Frame()
expect_equal(1, asked)

expect_error("bad argument #1 to 'new' (expected number, got string)", function() engine.WaitForSeconds("x") end)
expect_error("bad argument #1 to 'new' (expected function, got number)", function() engine.WaitUntil(5) end)
