-- A "cjson" round trip of the lobby's room list.
local cjson = require("cjson")

local step = {name = "cjson"}

function step.Run()
  local rooms = {{name = "Dragon Room", seats = 6, blinds = {5, 10}}, {name = "Tiger Room", seats = 9, blinds = {25, 50}}}
  local text = cjson.encode(rooms)
  local back = cjson.decode(text)
  assert(#back == 2 and back[2].blinds[2] == 50)
  print(("cjson: %d rooms in %d characters, back: %s (%d seats), %s (%d seats)"):format(
    #back, #text, back[1].name, back[1].seats, back[2].name, back[2].seats))
end

return step
