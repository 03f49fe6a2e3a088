-- The current build configuration, read from Lua.
local current = Runtime.AppConfiguration.Current
expect_equal("t", current.Name)
expect_equal(false, current.IsOpenUpgrade)
expect_equal(Runtime.ResLoadMode.Local, current.ResourceLoadMode)
expect_equal(Runtime.ResLoadMode.Local, Runtime.AppConfiguration.LoadMode)
expect_equal("table", type(current.ServerList))
expect_error("Runtime.AppConfigData.Name is read-only", function() current.Name = "x" end)
