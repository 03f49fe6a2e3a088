-- The lobby's room list: a snapping list from the login bundle whose cells are written in Lua
-- (the bundle's "RoomCell.lua"), scrolled by a finger's drag and tapped as a player would.
local input = require("tour.input")
local layout = require("tour.layout")
local wait = require("tour.wait")
local ABM = Runtime.AssetBundleManager

local step = {name = "lobby"}

local NAMES = {"Dragon", "Tiger", "Phoenix", "Turtle", "Crane", "Panda", "Lotus", "Jade", "Pearl",
               "Wolf", "Falcon", "Lantern"}

local function Rooms()
  local rooms = {}
  for i, name in ipairs(NAMES) do rooms[i] = {name = name .. " Room", seats = i % 2 == 1 and 6 or 9} end
  return rooms
end

-- The list's Lua object: its cells announce themselves to it.
local function View()
  local view = {cells = {}}
  function view.addNode(self, cell)
    self.cells[#self.cells + 1] = cell
  end
  return view
end

-- The names of the rooms the list shows whole, top to bottom, and their cells' transforms.
local function Shown(view, list)
  local transforms = {}
  for i, cell in ipairs(view.cells) do transforms[i] = cell.cell.transform end
  local shown = layout.ShownTopDown(transforms, list.transform)
  local names = {}
  for i, transform in ipairs(shown) do names[i] = transform:Find("Name"):GetComponent("engine.Text").text end
  return table.concat(names, ", "), shown
end

function step.Run()
  local template = ABM.LoadAsset("login_res.unity3d", "LobbyRooms", "engine.TemplateAsset")
  local script = ABM.LoadAsset("login_res.unity3d", "RoomCell.lua", "engine.TextAsset")
  if not template or not script then error("login_res.unity3d holds no LobbyRooms with its RoomCell.lua") end
  local panel = template:Instantiate(engine.GameObject.Find("Canvas"))
  panel.transform:Find("RoomCell").gameObject:GetComponent("Runtime.LuaFSVListViewCell").luaScript = script
  local list = panel:GetComponent("Runtime.LuaFSVListView")
  local view = View()
  local clicked
  list:SetLuaInstance(view)
  list:SetCellClicked(function(index) clicked = index end)
  list:ReloadData(Rooms())
  coroutine.yield() -- a list not yet set up takes its rooms at the frame's end
  coroutine.yield()
  print(("lobby: %d rooms, showing %s"):format(#NAMES, (Shown(view, list))))

  input.Drag(list.transform, engine.Vector2.new(0, 300), 8)
  wait.Seconds(0.5) -- the release snaps to the nearest room
  local names, shown = Shown(view, list)
  print("lobby: dragged up three rooms, showing " .. names)

  input.Tap(shown[2])
  coroutine.yield()
  print(("lobby: tapped %s, room %s"):format(shown[2]:Find("Name"):GetComponent("engine.Text").text,
    tostring(clicked)))

  local arrived = false
  list:ScrollTo(9, 0.3, function() arrived = true end)
  wait.Until("the scroll to room 9", function() return arrived end)
  print(("lobby: scrolled to room %d, showing %s"):format(list.SelectedIndex, (Shown(view, list))))
  engine.Object.Destroy(panel)
end

return step
