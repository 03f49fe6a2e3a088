-- A guest sign-in through the SDK; the host layer's answer arrives on the main thread.
local wait = require("tour.wait")

local step = {name = "sign-in"}

function step.Run()
  error("not bound yet")
end

return step
