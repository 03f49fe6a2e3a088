-- The table `testing` of the Lua tests, made of the shipped binding alone (the file runs under
-- `cardshell lua --step ... --log LOG`, as a routine):
--   Frame([dt]) lets the next frame run (dt seconds long, 1/60 by default) and goes on at its end,
--     after its Start, Update and LateUpdate hooks, tweens and UI rebuild (objects the file then
--     gives to Destroy go as that frame ends): yields of the routine the file runs in;
--   SettleUntil(f) runs frames until f() is true, false after 50 (with --step each frame begins
--     once the background jobs are done, so their results arrive in it);
--   Ship(name, bytes) writes a file among the shipped ones, Resource(name, text) a built-in text
--     resource ("version.json"), into the application directory given to `cardshell lua --app`;
--   BundleBytes(name, {path = content}) a bundle file's bytes, packed by `cardshell bundle pack`
--     (".json" entries templates, images textures, the others texts);
--   ErrorLog() the log's lines since the file began or since ClearLog(), joined by newlines;
--   Hold(f) keeps f as a listener on the C++ side, CallHeld() calls it, Drop() lets it go.
-- Called with the log file, the cardshell executable and the application directory.
local logFile, cardshell, appDir = ...
local testing = {}

function testing.Frame(dt)
  local Time = engine.Time
  local previous = Time.captureDeltaTime
  Time.captureDeltaTime = dt or 1 / 60
  coroutine.yield()
  Time.captureDeltaTime = previous
  coroutine.yield(engine.WaitForEndOfFrame.new())
end

function testing.SettleUntil(done)
  for _ = 1, 50 do
    if done() then return true end
    testing.Frame()
  end
  return done() and true or false
end

local function write(path, bytes)
  local file = assert(io.open(path, "wb"))
  assert(file:write(bytes))
  file:close()
end

local function read(path)
  local file = assert(io.open(path, "rb"))
  local bytes = file:read("a")
  file:close()
  return bytes
end

function testing.Ship(name, bytes)
  write(engine.Application.streamingAssetsPath .. "/" .. name, bytes)
end

function testing.Resource(name, text)
  write(appDir .. "/resources/" .. name, text)
end

local function quoted(text)
  return "'" .. text:gsub("'", "'\\''") .. "'"
end

local packed = 0
function testing.BundleBytes(name, entries)
  packed = packed + 1
  local dir = engine.Application.persistentDataPath .. "/bundle-entries-" .. packed
  assert(os.execute("mkdir -p " .. quoted(dir)))
  for path, content in pairs(entries) do
    local folder = path:match("^(.*)/")
    if folder then assert(os.execute("mkdir -p " .. quoted(dir .. "/" .. folder))) end
    write(dir .. "/" .. path, content)
  end
  local output = dir .. ".out/" .. name
  assert(os.execute("mkdir -p " .. quoted(dir .. ".out")))
  local ok = os.execute(quoted(cardshell) .. " bundle pack " .. quoted(dir) .. " -o " .. quoted(output) .. " >/dev/null")
  assert(ok, "cardshell bundle pack failed for " .. name)
  return read(output)
end

local logStart = 0
local function logText()
  local file = io.open(logFile, "rb")
  if not file then return "" end
  local text = file:read("a")
  file:close()
  return text
end

function testing.ErrorLog() return logText():sub(logStart + 1) end
function testing.ClearLog() logStart = #logText() end

local holder
local function heldEvent()
  if not holder or holder:IsNull() then
    holder = engine.GameObject.Create("testing.Hold"):AddComponent("engine.Button")
  end
  return holder.onClick
end

function testing.Hold(f)
  heldEvent():RemoveAllListeners()
  heldEvent():AddListener(f)
end
function testing.CallHeld() heldEvent():Invoke() end
function testing.Drop() heldEvent():RemoveAllListeners() end

return testing
