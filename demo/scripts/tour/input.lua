-- Taps and drags injected into the event system where an object lies on the screen, as a
-- player's finger would make them.
local input = {}

local FINGER = 0

function input.Tap(transform)
  engine.EventSystem.current:Tap(transform.worldCenter)
end

-- Presses on the object's centre, moves just past the drag threshold (where the drag begins, as
-- a finger's first move does), then by `delta` in `frames` even steps, one a frame, and lifts: what
-- the finger drags moves by `delta`. Call from a routine.
function input.Drag(transform, delta, frames)
  local events = engine.EventSystem.current
  local from = transform.worldCenter
  local function At(x, y) return engine.Vector2.new(from.x + x, from.y + y) end
  local lead = (events.dragThreshold + 1) / math.sqrt(delta.x * delta.x + delta.y * delta.y)
  local startX, startY = delta.x * lead, delta.y * lead
  events:PointerDown(FINGER, from)
  coroutine.yield()
  events:PointerMove(FINGER, At(startX, startY))
  coroutine.yield()
  for i = 1, frames do
    events:PointerMove(FINGER, At(startX + delta.x * i / frames, startY + delta.y * i / frames))
    coroutine.yield()
  end
  events:PointerUp(FINGER, At(startX + delta.x, startY + delta.y))
end

return input
