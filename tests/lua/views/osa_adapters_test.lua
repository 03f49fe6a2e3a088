-- The recycling adapters from Lua: Runtime.LuaOSAListAdapter's templates, appends, fetching more
-- and re-measuring; Runtime.LuaOSATableAdapter's row labels; Runtime.LuaOSATableHeader's display
-- name; range errors.
local Vector2 = engine.Vector2

local function box(name, parent, width, height)
  local object = GameObject.Create(name, parent)
  object.transform.sizeDelta = Vector2.new(width, height)
  object:AddComponent("engine.Image")
  return object
end
local canvas = box("Canvas", nil, 1000, 1000)
local itemTemplate = box("Item", canvas, 400, 100)
itemTemplate:SetActive(false)
local other = box("Other", canvas, 400, 100)
other:SetActive(false)

local notes = {}
local function note(...) notes[#notes + 1] = table.concat({...}, " ") end
local function taken()
  local text = table.concat(notes, ",")
  notes = {}
  return text
end
local function items(count, from)
  local t = {}
  for i = from or 0, (from or 0) + count - 1 do t[#t + 1] = {i = i} end
  return t
end

-- A list in a scroll view 300 high (items 100 high until measured), and a delegate that notes
-- each binding with the template its views came from, and each marking for rebuild; with its
-- `height` set it gives the views that height.
local function newList(loop)
  local view = box("View", canvas, 400, 300)
  local content = GameObject.Create("Content", view)
  local scroll = view:AddComponent("engine.ScrollRect")
  scroll.content = content
  scroll.viewport = view
  local list = view:AddComponent("Runtime.LuaOSAListAdapter")
  list.itemTemplate = itemTemplate
  list.content = content
  list.loop = loop or false
  local delegate = {}
  function delegate:osaListUpdateViewsHolder(holder, data)
    note(holder.root.name .. data.i)
    if self.height then holder.root.transform.sizeDelta = Vector2.new(400, self.height) end
    holder.luaItemWarpper = {onMarkForRebuild = function() note("mark" .. data.i) end}
  end
  list:SetLuaDelegate(delegate)
  return list, delegate, view
end

-- Templates: without a create function every item uses the list's; nil means the list's too.
local cases = {
  {create = nil, shown = "Item0,Item1,Item2,Item3"},
  {create = function(_, i) if i % 2 == 1 then return other end end, shown = "Item0,Other1,Item2,Other3"},
}
for _, case in ipairs(cases) do
  local list, delegate, view = newList()
  delegate.osaListCreateViewsHolder = case.create
  list:ResetItems(items(10))
  testing.Frame()
  local shown = {}
  for _, text in ipairs(notes) do
    if not text:find("^mark") and not shown[text] then shown[#shown + 1], shown[text] = text, true end
  end
  notes = {}
  expect_equal(case.shown, table.concat(shown, ","), "templates")
  GameObject.DestroyImmediate(view)
end

-- Appending: at the end of a plain list; a looping list is replaced by what is appended.
for _, case in ipairs({{loop = false, count = 15, first = 0}, {loop = true, count = 5, first = 10}}) do
  local list, _, view = newList(case.loop)
  list:ResetItems(items(10))
  testing.Frame()
  list:AppendItems(items(5, 10), false)
  expect_equal(case.count, list.Count, "count after the append")
  expect_equal(case.first, list:GetDatas()[1].luaData.i, "first item after the append")
  GameObject.DestroyImmediate(view)
end
taken()

-- Fetching more: the delegate is asked about 0.2 s later, and what it returns is appended; an
-- empty array appends nothing; an inactive object asks nothing.
for _, case in ipairs({{returned = items(20, 5), count = 25, asked = "retrieve 20"},
                       {returned = {}, count = 5, asked = "retrieve 20"},
                       {returned = items(20, 5), count = 5, asked = "", inactive = true}}) do
  local list, delegate, view = newList()
  function delegate:osaListRetrieveDatas(count)
    note("retrieve", count)
    return case.returned
  end
  list:ResetItems(items(5))
  testing.Frame()
  taken()
  if case.inactive then view:SetActive(false) end
  list:RetrieveDataAndUpdate(20)
  view:SetActive(true)
  testing.Frame(0.15)
  expect_equal("", taken(), "nothing asked before 0.2 s")
  testing.Frame(0.1)
  local asked = taken():match("^retrieve 20") or ""
  expect_equal(case.asked, asked, "asked after 0.2 s")
  expect_equal(case.count, list.Count, "count after fetching")
  GameObject.DestroyImmediate(view)
end

-- Re-measuring: an item is marked for rebuild when first shown, not when shown again, and again
-- once the scroll view itself has a new size.
do
  local list, delegate, view = newList()
  delegate.height = 60
  list:ResetItems(items(10))
  testing.Frame()
  assert(taken():find("mark0", 1, true), "first shown: marked")
  expect_equal(false, list:GetDatas()[1].HasPendingVisualSizeChange, "measured")
  expect_equal(true, list:GetDatas()[10].HasPendingVisualSizeChange, "not yet shown")
  list:SkipTo(9)
  list:SkipTo(0)
  local again = taken()
  assert(again:find("Item0", 1, true) and not again:find("mark0", 1, true), again)
  view.transform.sizeDelta = Vector2.new(400, 200)
  testing.Frame()
  local resized = taken()
  assert(resized:find("mark0", 1, true), "after the resize the next binding marks again: " .. resized)
  expect_equal(true, list:GetDatas()[9].HasPendingVisualSizeChange, "waits to be measured again")

  -- An index outside the items is an error that says so; the list stays as it was.
  for _, case in ipairs({
    {function() list:RemoveItemsFrom(8, 5) end, "Runtime.LuaOSAListAdapter.RemoveItemsFrom: items 8..12 outside 0..9"},
    {function() list:InsertItemsAt(11, items(1)) end, "Runtime.LuaOSAListAdapter.InsertItemsAt: insert index 11 outside 0..10"},
    {function() list:ScrollTo(10, 0.2) end, "Runtime.LuaOSAListAdapter.ScrollTo: item index 10 outside 0..9"},
    {function() list:AppendItems(nil, false) end, "bad argument #1 to 'AppendItems' (expected table, got nil)"},
  }) do
    expect_error(case[2], case[1])
    expect_equal(10, list.Count)
  end
  GameObject.DestroyImmediate(view)
end

-- A table of five rows and three labels: the labels go to rows 0 to 2 only.
do
  local view = box("Scores", canvas, 400, 300)
  local content = GameObject.Create("Content", view)
  view:AddComponent("engine.ScrollRect").content = content
  local row = box("Row", canvas, 400, 50)
  for _, name in ipairs({"IndexText", "Name", "Score"}) do
    GameObject.Create(name, row):AddComponent("engine.Text")
  end
  row.transform:Find("IndexText"):GetComponent("engine.Text").text = "#"
  row:SetActive(false)
  local scores = view:AddComponent("Runtime.LuaOSATableAdapter")
  scores.itemTemplate = row
  scores.content = content
  scores.defaultItemSize = 50
  local T = engine.TableValueType
  expect_equal(0, T.RAW)
  expect_equal(1, T.STRING)
  expect_equal(8, T.TEXTURE)
  local headers = {Runtime.LuaOSATableHeader("name", T.STRING), Runtime.LuaOSATableHeader("score", T.INT)}
  local tuples = {}
  for i = 0, 4 do
    local tuple = Runtime.LuaOSATableHelper.CreateTupleWithEmptyValues(2)
    tuple:SetValue(0, "p" .. i)
    tuple:SetValue(1, i * 100)
    tuples[#tuples + 1] = tuple
  end
  scores:ReloadData(headers, tuples, {"1st", "2nd", "3rd"}, false)
  testing.Frame()
  local labels = {}
  for i = 0, content.transform.childCount - 1 do
    local shown = content.transform:GetChild(i)
    local function text(name) return shown:Find(name):GetComponent("engine.Text").text end
    labels[#labels + 1] = text("Name") .. "=" .. text("IndexText") .. "/" .. text("Score")
  end
  table.sort(labels)
  expect_equal("p0=1st/0,p1=2nd/100,p2=3rd/200,p3=#/300,p4=#/400", table.concat(labels, ","))
end

-- A header's display name follows its name only when the name changes.
do
  local header = Runtime.LuaOSATableHeader("score", engine.TableValueType.INT)
  expect_equal("score", header.DisplayName)
  header.DisplayName = "Points"
  header.Name = "score"
  expect_equal("Points", header.DisplayName, "the same name keeps the display name")
  header.Name = "rank"
  expect_equal("rank", header.DisplayName, "a new name resets it")
  expect_equal(nil, header.EnumValueType)
  expect_equal(engine.TableValueType.INT, header.ValueType)
end
