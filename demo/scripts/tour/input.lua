-- Taps and drags injected into the event system where an object lies on the screen, as a
-- player's finger would make them.
local input = {}

local FINGER = 0

function input.Tap(transform)
  engine.EventSystem.current:Tap(transform.worldCenter)
end

-- Presses on the object's centre, moves by `delta` in `frames` even steps, one a frame, and lifts.
-- Call from a routine.
function input.Drag(transform, delta, frames)
  local events = engine.EventSystem.current
  local from = transform.worldCenter
  events:PointerDown(FINGER, from)
  coroutine.yield()
  for i = 1, frames do
    events:PointerMove(FINGER, engine.Vector2.new(from.x + delta.x * i / frames, from.y + delta.y * i / frames))
    coroutine.yield()
  end
  events:PointerUp(FINGER, engine.Vector2.new(from.x + delta.x, from.y + delta.y))
end

return input
