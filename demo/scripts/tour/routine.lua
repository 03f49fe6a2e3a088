-- A routine of its own on a LuaCoroutineRunner, waiting on the game clock.
local wait = require("tour.wait")

local step = {name = "routine"}

function step.Run()
  local holder = engine.GameObject.Create("Dealer")
  local runner = holder:AddComponent("Runtime.LuaCoroutineRunner")
  local dealt = {}
  runner:StartCoroutine(function()
    for round = 1, 3 do
      coroutine.yield(0.25)
      dealt[#dealt + 1] = "round " .. round
    end
  end)
  local started = engine.Time.time
  wait.Until("the dealer", function() return #dealt == 3 end)
  print("routine: " .. table.concat(dealt, ", ") .. ", a quarter of a second of game time apart")
  assert(engine.Time.time - started >= 0.75, "the waits are on the game clock")
  engine.Object.Destroy(holder)
end

return step
