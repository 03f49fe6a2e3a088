-- The lobby's score table: a recycling table from the login bundle, its rows labelled by rank,
-- filled from Lua with forty players, only the rows in view having views, scrolled by a drag.
local input = require("tour.input")
local layout = require("tour.layout")
local ABM = Runtime.AssetBundleManager

local step = {name = "scores"}

local PLAYERS = 40

local function Players()
  local T = engine.TableValueType
  local headers = {Runtime.LuaOSATableHeader("player", T.STRING), Runtime.LuaOSATableHeader("score", T.INT)}
  local tuples, ranks = {}, {}
  for i = 1, PLAYERS do
    local tuple = Runtime.LuaOSATableHelper.CreateTupleWithEmptyValues(2)
    tuple:SetValue(0, "Player " .. i)
    tuple:SetValue(1, 100000 - i * 1250)
    tuples[i], ranks[i] = tuple, "#" .. i
  end
  return headers, tuples, ranks
end

-- The rows the table shows whole, top to bottom ("#rank Player score"), and how many views it has.
local function Shown(panel)
  local content = panel.transform:Find("Content")
  local views = {}
  for i = 0, content.childCount - 1 do views[#views + 1] = content:GetChild(i) end
  local rows = {}
  for _, row in ipairs(layout.ShownTopDown(views, panel.transform)) do
    local function text(name) return row:Find(name):GetComponent("engine.Text").text end
    rows[#rows + 1] = ("%s %s"):format(text("IndexText"), text("Score"))
  end
  return ("%s to %s (%d rows whole, %d views)"):format(rows[1], rows[#rows], #rows, #views)
end

function step.Run()
  local template = ABM.LoadAsset("login_res.unity3d", "LobbyScores", "engine.TemplateAsset")
  if not template then error("login_res.unity3d holds no LobbyScores") end
  local panel = template:Instantiate(engine.GameObject.Find("Canvas"))
  local table_ = panel:GetComponent("Runtime.LuaOSATableAdapter")
  local headers, tuples, ranks = Players()
  table_:ReloadData(headers, tuples, ranks, true)
  coroutine.yield()
  print(("scores: %d players, showing %s"):format(PLAYERS, Shown(panel)))
  input.Drag(panel.transform, engine.Vector2.new(0, 500), 8)
  coroutine.yield()
  print("scores: dragged up ten rows, showing " .. Shown(panel))
  engine.Object.Destroy(panel)
end

return step
