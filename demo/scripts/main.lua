-- The demo game's entry script, run on the object "LuaMain". The build writes the resource
-- version it ships with in place of @RES_VERSION@, so the game says which version runs.
local version = "@RES_VERSION@"

function start()
  print("demo game: resources " .. version)
  engine.Application.Quit()
end
