-- A scripted object's hooks and their order, frame by frame on the manual clock, as a game's
-- script sees them; the shared clean-up tick runs at most once per interval, whichever object
-- comes first.
local order = {}
_G.note = function(what) order[#order + 1] = what end
local function taken()
  local text = table.concat(order, ",")
  order = {}
  return text
end

local function Scripted(name, script)
  local object = GameObject.Create(name)
  object:SetActive(false)
  local behaviour = object:AddComponent("Runtime.LuaBehaviour")
  behaviour.luaScript = script
  return object, behaviour
end

local object = Scripted("Hooks", [[
  function awake() note("awake") end
  function onEnable() note("onEnable") end
  function start() note("start") end
  function update() note("update") end
  function onDisable() note("onDisable") end
  function onDestroy() note("onDestroy") end
]])
expect_equal("", taken(), "nothing runs while the object is inactive")
object:SetActive(true)
expect_equal("awake,onEnable", taken())
testing.Frame()
expect_equal("start,update", taken())
testing.Frame()
expect_equal("update", taken())
object:SetActive(false)
testing.Frame()
expect_equal("onDisable", taken(), "no update while inactive")
object:SetActive(true)
testing.Frame()
expect_equal("onEnable,update", taken(), "start runs once")
GameObject.DestroyImmediate(object)
expect_equal("onDisable,onDestroy", taken())

-- Hooks are fetched once, at creation: one defined later is never called; a global function of a
-- hook's name stands in for one the script lacks.
function _G.start() note("global start") end
local late = Scripted("Late", [[
  function update()
    note("update")
    function onDisable() note("late onDisable") end
  end
]])
late:SetActive(true)
testing.Frame()
expect_equal("global start,update", taken())
late:SetActive(false)
expect_equal("", taken())
_G.start = nil
GameObject.DestroyImmediate(late)

-- An error in a hook is logged with its traceback; the object's other hooks go on.
local broken = Scripted("Broken", [[
  local frames = 0
  function update()
    frames = frames + 1
    if frames == 1 then error("update broke") end
    note("update " .. frames)
  end
]])
broken:SetActive(true)
testing.ClearLog()
testing.Frame()
local log = testing.ErrorLog()
assert(log:find("update broke", 1, true), log)
assert(log:find("stack traceback:", 1, true), log)
testing.Frame()
expect_equal("update 2", taken())
GameObject.DestroyImmediate(broken)

-- Two objects with intervals of 1 s and 5 s: the shared tick runs about once a second of game time.
local fast, fastBehaviour = Scripted("Fast", "function update() end")
local slow, slowBehaviour = Scripted("Slow", "function update() end")
fastBehaviour.GCInterval = 1
slowBehaviour.GCInterval = 5
fast:SetActive(true)
slow:SetActive(true)
local ticks, last = 0, Runtime.LuaBehaviour.lastGCTime
for _ = 1, 100 do
  testing.Frame(0.1)
  if Runtime.LuaBehaviour.lastGCTime ~= last then
    ticks = ticks + 1
    last = Runtime.LuaBehaviour.lastGCTime
  end
end
assert(ticks >= 9 and ticks <= 10, "ten seconds of game time tick about ten times, got " .. ticks)
GameObject.DestroyImmediate(fast)
GameObject.DestroyImmediate(slow)
