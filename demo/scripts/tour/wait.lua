-- Waiting inside the tour's routine, a frame at a time until something holds, and the app events
-- that arrived. Gives up after a while so that a feature that never answers ends its step.
local wait = {}
local events = {}

local LIMIT_SECONDS = 10

-- Yields frames until done() is true; errors with `what` once the limit has passed.
function wait.Until(what, done)
  local started = engine.Time.realtimeSinceStartup
  while not done() do
    if engine.Time.realtimeSinceStartup - started > LIMIT_SECONDS then
      error("gave up waiting for " .. what, 2)
    end
    coroutine.yield()
  end
end

-- Yields frames for `seconds` of game time.
function wait.Seconds(seconds)
  local done = engine.Time.time + seconds
  wait.Until("the time to pass", function() return engine.Time.time >= done end)
end

-- Forgets the last event of that name, so that Last tells of the next one.
function wait.Forget(eventName)
  events[eventName] = nil
end

-- The extra text of the last event of that name since Forget; nil when none came.
function wait.Last(eventName)
  return events[eventName]
end

function wait.Notify(eventName, extraParams)
  events[eventName] = extraParams or ""
end

return wait
