-- The demo game's entry script, run on the object "LuaMain". The build writes the resource
-- version it ships with in place of @RES_VERSION@, so the game says which version runs.
local version = "@RES_VERSION@"
local tour = require("tour.run")

function start()
  print("demo game: resources " .. version)
  local runner = self.gameObject:AddComponent("Runtime.LuaCoroutineRunner")
  runner:StartCoroutine(function()
    tour.Run()
    engine.Application.Quit()
  end)
end

-- The host's app events (a language switched, low memory, opened with a URL). The host calls a
-- global function: this script's own names stay in its environment.
function _G.on_handle_internal_event(eventName, extraParams)
  tour.OnEvent(eventName, extraParams)
end
