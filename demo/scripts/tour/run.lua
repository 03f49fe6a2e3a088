-- The tour of the demo game: one step after another inside a routine, each printing what it saw.
-- A step that fails says so and the tour goes on, so one broken feature does not hide the others.
local wait = require("tour.wait")

local steps = {}
for i, name in ipairs({"home", "language", "bundles", "messages", "json", "tabs", "lobby", "scores", "hand", "signin", "routine", "qr"}) do
  steps[i] = require("tour." .. name)
end

local tour = {}

function tour.Run()
  for _, step in ipairs(steps) do
    local ok, err = xpcall(step.Run, debug.traceback)
    if not ok then print(step.name .. ": failed: " .. tostring(err)) end
  end
end

function tour.OnEvent(eventName, extraParams)
  wait.Notify(eventName, extraParams)
end

return tour
