-- Runs one Lua test file:
--   cardshell lua --step S --app APP --log LOG runner.lua FILE LOG CARDSHELL APP
-- The table `testing` and the prelude first, then FILE as a part of this routine (so that
-- testing.Frame() waits for frames); "FILE passed" once it has run to its end (a run the app's
-- quitting cut short does not say it).
local file, logFile, cardshell, appDir = ...
local here = arg[0]:match("^(.*)/") or "."
testing = assert(loadfile(here .. "/testing.lua"))(logFile, cardshell, appDir)
assert(loadfile(here .. "/prelude.lua"))()
assert(loadfile(file))()
print(file .. " passed")
