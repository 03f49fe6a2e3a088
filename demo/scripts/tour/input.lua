-- Taps injected into the event system where an object lies on the screen, as a player's finger.
local input = {}

function input.Tap(transform)
  engine.EventSystem.current:Tap(transform.worldCenter)
end

return input
