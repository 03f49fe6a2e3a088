-- A lobby tab bar from the login bundle, switched by taps on its tabs as a player would.
local input = require("tour.input")
local ABM = Runtime.AssetBundleManager

local step = {name = "tabs"}

function step.Run()
  local template = ABM.LoadAsset("login_res.unity3d", "LobbyTabs", "engine.TemplateAsset")
  if not template then error("login_res.unity3d holds no LobbyTabs") end
  local bar = template:Instantiate(engine.GameObject.Find("Canvas"))
  local menu = bar:AddComponent("Runtime.TabMenu")
  local seen = {}
  menu:AddSwitchListener(function(_, current, previous)
    seen[#seen + 1] = (previous and previous.name or "none") .. " -> " .. current.name
  end)
  coroutine.yield() -- the menu selects its default tab on its first frame
  for _, name in ipairs({"Friends", "Shop", "Shop", "Rooms"}) do
    input.Tap(bar.transform:Find(name))
    coroutine.yield()
  end
  print("tabs: " .. table.concat(seen, ", ") .. "; current " .. menu.Current.name)
  engine.Object.Destroy(bar)
end

return step
