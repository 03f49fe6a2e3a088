-- The Lua cell contract of the snapping list, grid and page views and of the card cell, from Lua.
local Vector2 = engine.Vector2
local box = ui_box
local canvas = box("Canvas", nil, Vector2.new(1000, 1000))

-- Every cell keeps what it is told; `destroyed` holds the cells' objects told "onDestroy".
destroyed = {}
local CELL = [[
  local Cell = {}
  Cell.__index = Cell
  function Cell.new() return setmetatable({}, Cell) end
  function Cell:initialize() self.initialized = self.cell ~= nil and self.cell.luaInstance == self end
  function Cell:updateContent(item) self.item = item end
  function Cell:updatePosition(...) self.position = {...} end
  function Cell:onDestroy() destroyed[#destroyed + 1] = self end
  return Cell
]]
local cells = engine.AssetBundle.LoadFromMemory(testing.BundleBytes("cells.unity3d", {
  ["cell.lua"] = CELL,
  ["broken.lua"] = "error('broken cell')",
  ["stuck.lua"] = "return {new = function() return {updatePosition = function() error('stuck cell') end} end}",
}))
local function script(name) return cells:LoadAsset(name, engine.TextAsset) end

local function items(count)
  local t = {}
  for i = 0, count - 1 do t[#t + 1] = {i = i} end
  return t
end

-- A 200 x 200 view of cells 60 x 50 made from `cellType` with `cellScript`, and its Lua object,
-- which keeps the cells that announce themselves. Each view has a place of its own on the canvas.
local views = 0
local function View(viewType, cellType, cellScript)
  local place = Vector2.new(-300 + 250 * (views % 3), 250 - 250 * (views // 3))
  views = views + 1
  local v = box(viewType, canvas, Vector2.new(200, 200), place):AddComponent(viewType)
  local template = GameObject.Create("Template", canvas)
  template.transform.sizeDelta = Vector2.new(60, 50)
  template:AddComponent(cellType).luaScript = cellScript or script("cell.lua")
  template:SetActive(false)
  v.cellTemplate = template
  local object = {nodes = {}}
  function object.addNode(self, node)
    assert(self == object)
    self.nodes[#self.nodes + 1] = node
  end
  v:SetLuaInstance(object)
  return v, object
end

-- Each shown cell was announced, initialised with "cell" set, is bound to its item (the host item,
-- its table as luaData) and was told its place in `places` numbers; a click names its item.
local function CheckCells(v, object, places)
  local clicked
  v:SetCellClicked(function(index) clicked = index end)
  local shown = 0
  for _, node in ipairs(object.nodes) do
    assert(node.initialized, "initialize saw the cell")
    assert(node.cell.luaInstance == node)
    if node.cell.gameObject.activeSelf then
      shown = shown + 1
      local i = node.item.luaData.i
      expect_equal(places, #node.position, "updatePosition's arguments")
      node.cell:Click()
      expect_equal(i, clicked, "the clicked item")
    end
  end
  assert(shown > 0, "cells are shown")
  return shown
end

local events = engine.EventSystem.current
local function Drag(v)
  local centre = v.transform.worldCenter
  events:PointerDown(0, centre)
  testing.Frame()
  for step = 1, 4 do
    events:PointerMove(0, centre + Vector2.new(0, 30 * step))
    testing.Frame()
  end
  events:PointerUp(0, centre + Vector2.new(0, 120))
  testing.Frame()
end

-- The list and the grid: items given before the set-up arrive at the frame's end; a scroll to the
-- selected index never completes; drags reach their callbacks.
local list, listObject = View("Runtime.LuaFSVListView", "Runtime.LuaFSVListViewCell")
list.cellSize = 50
local grid, gridObject = View("Runtime.LuaFSVGridView", "Runtime.LuaFSVGridViewCell")
grid.cellSize, grid.columnCount, grid.crossCellSize = 50, 3, 60
local cases = {{"list", list, listObject, 4}, {"grid", grid, gridObject, 12}}
for _, case in ipairs(cases) do
  local name, v, object = table.unpack(case)
  v:ReloadData(items(40))
  expect_equal(0, #object.nodes, name .. ": no cells before the frame's end")
end
testing.Frame()
for _, case in ipairs(cases) do
  local name, v, object, cellCount = table.unpack(case)
  expect_equal(cellCount, #object.nodes, name .. ": cells announced")
  CheckCells(v, object, 2)

  local completed = 0
  v:ScrollTo(10, 0.1, function() completed = completed + 1 end)
  v:ScrollTo(10, 0.1, function() completed = completed + 10 end)
  for _ = 1, 10 do testing.Frame() end
  expect_equal(1, completed, name .. ": the scroll to the selected index never completes")

  local drags = {}
  v:SetStartDrag(function() drags[#drags + 1] = "start" end)
  v:SetEndDrag(function() drags[#drags + 1] = "end" end)
  Drag(v)
  expect_equal("start,end", table.concat(drags, ","), name .. ": drags")
end
expect_equal(10, list.SelectedIndex)

-- The page view: reloads at once, pages are told their place only, and scrolls and jumps outside
-- the pages or to the selected one are ignored.
local pages, pagesObject = View("Runtime.LuaFSVPageView", "Runtime.LuaFSVPageViewCell")
pages.cellInterval = 0.25
local selected = {}
pages:SetSelectionChanged(function(index) selected[#selected + 1] = index end)
pages:ReloadLuaData(items(10))
expect_equal(3, #pagesObject.nodes, "pages made at once")
CheckCells(pages, pagesObject, 1)
local completed = 0
local function complete() completed = completed + 1 end
for _, index in ipairs({-1, 10}) do
  pages:ScrollTo(index, 0.1, complete)
  pages:JumpTo(index)
end
pages:ScrollTo(3, 0.1, engine.snap_scroll.Ease.Linear, complete)
pages:ScrollTo(3, 0.1, complete)
pages:JumpTo(3)
for _ = 1, 10 do testing.Frame() end
expect_equal("3", table.concat(selected, ","))
expect_equal(3, pages.SelectedIndex)
expect_equal(1, completed)
pages:JumpTo(5)
expect_equal("3,5", table.concat(selected, ","))

-- The card cell: set up only when Lua says so, without a view; bare tables; "onDestroy".
local card = GameObject.Create("Card", canvas):AddComponent("Runtime.LuaCardCell")
card.luaScript = script("cell.lua")
testing.Frame()
expect_equal(nil, card.luaInstance, "nothing before Initialize")
card:Initialize()
local instance = card.luaInstance
assert(instance.initialized and instance.cell == card)
local data = {i = 7}
card:UpdateContent(data)
assert(instance.item == data, "the bare table")
expect_error("expected table", function() card:UpdateContent(7) end)
GameObject.DestroyImmediate(card.gameObject)
expect_equal(instance, destroyed[#destroyed])

-- A cell whose script fails stays inert and is logged once, however often it is bound or moved.
for _, case in ipairs({{"broken.lua", "broken cell", false}, {"stuck.lua", "stuck cell", true}}) do
  local name, text, announced = table.unpack(case)
  testing.ClearLog()
  local v, object = View("Runtime.LuaFSVListView", "Runtime.LuaFSVListViewCell", script(name))
  v.cellSize = 50
  v:ReloadData(items(40))
  testing.Frame()
  for index = 1, 5 do
    v:JumpTo(index, Runtime.Alignment.Upper)
    testing.Frame()
  end
  local count = v.transform.childCount
  assert(count > 0, name .. ": cells made")
  expect_equal(announced and count or 0, #object.nodes, name .. ": cells announced")
  local _, logged = testing.ErrorLog():gsub(text, "")
  expect_equal(count, logged, name .. ": once per cell")
end
