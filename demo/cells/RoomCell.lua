-- A room of the lobby's list: its name and seats; a tap on it tells the list which room.
local RoomCell = {}
RoomCell.__index = RoomCell

function RoomCell.new()
  return setmetatable({}, RoomCell)
end

function RoomCell:initialize()
  local transform = self.cell.transform
  self.name = transform:Find("Name").gameObject:GetComponent("engine.Text")
  self.seats = transform:Find("Seats").gameObject:GetComponent("engine.Text")
  self.cell.gameObject:GetComponent("engine.Button").onClick:AddListener(function() self.cell:Click() end)
end

function RoomCell:updateContent(item)
  local room = item.luaData
  self.name.text = room.name
  self.seats.text = room.seats .. " seats"
end

return RoomCell
