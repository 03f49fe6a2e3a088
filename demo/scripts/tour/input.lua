-- Taps injected into the event system where an object's rectangle lies on the screen.
local input = {}

function input.Tap(transform)
  engine.EventSystem.current:Tap(transform:GetComponent("RectTransform"):WorldCenter())
end

return input
