-- Callbacks and routines that cross back from C++ to Lua, through the C++ side only a test has
-- (testing.Held, Adder, WaitFrames: run by the gtest runner, not by `cardshell lua`).

-- A callback read back by Lua is the Lua function it was made from, or a function calling the one
-- made in C++.
local function kept() end
testing.Hold(kept)
expect_equal(kept, testing.Held())
testing.Drop()
expect_equal(nil, testing.Held())
expect_equal(5, testing.Adder()(2, 3))
expect_error("bad argument #1 to 'callback' (expected integer, got string)", function() testing.Adder()("x", 1) end)

-- A routine a bound function returns runs on after the call; its handle says when it has ended.
local waiting = testing.WaitFrames(2)
expect_equal(false, waiting.IsDone)
testing.Frame()
expect_equal(false, waiting.IsDone)
testing.Frame()
expect_equal(true, waiting.IsDone)
