-- Translated texts, and a switch of language that the host announces with E_Sys_SwitchLanguage.
local wait = require("tour.wait")
local LM = Runtime.LocalizationManager

local WELCOME = "欢迎来到牌桌"
local OTHER = {th = "en", en = "th"}

local step = {name = "language"}

local function Say()
  print(("language %s: %s"):format(LM.CurrentLanguage, LM.Get(WELCOME)))
end

-- Switches, waits for the switch's end and returns what the host's event said.
local function SwitchTo(language)
  local finished
  wait.Forget("E_Sys_SwitchLanguage")
  LM.SwitchLanguage(language, function(ok) finished = ok end)
  wait.Until("the switch to " .. language, function() return finished ~= nil end)
  if not finished then error("could not switch to " .. language .. ": " .. LM.ErrorMsg) end
  return wait.Last("E_Sys_SwitchLanguage") or error("no E_Sys_SwitchLanguage after the switch")
end

function step.Run()
  local first = LM.CurrentLanguage
  Say()
  local target = OTHER[first] or "th"
  local announced = SwitchTo(target)
  print("language: E_Sys_SwitchLanguage " .. announced)
  Say()
  SwitchTo(first)
end

return step
