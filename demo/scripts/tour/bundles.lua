-- A bundle that depends on another, loaded through the bundle facade, and a template from it.
local wait = require("tour.wait")
local ABM = Runtime.AssetBundleManager

local step = {name = "bundle"}

local function ChildNames(object)
  local names = {}
  local transform = object.transform
  for i = 0, transform.childCount - 1 do names[#names + 1] = transform:GetChild(i).name end
  return table.concat(names, ", ")
end

function step.Run()
  local loader = ABM.LoadAssetBundle("login_res.unity3d")
  wait.Until("login_res.unity3d", function() return loader.IsCompleted end)
  if not loader.IsSuccess then error(loader.Error or (loader.Url .. " could not be read")) end
  -- Its dependency came with it: the common bundle's templates are there too.
  local effect = ABM.LoadAsset("common_prefabs.unity3d", "fx_zazedad", "engine.TemplateAsset")
  local template = ABM.LoadAsset("login_res.unity3d", "LoginPanel", "engine.TemplateAsset")
  local panel = template:Instantiate()
  print(("bundle login_res.unity3d (needs common_prefabs.unity3d, %s): %s with %s"):format(
    effect and "loaded" or "missing", panel.name, ChildNames(panel)))
  engine.Object.Destroy(panel)
end

return step
