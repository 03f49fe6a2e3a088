-- A Lua test that fails after a frame, for the test of the runner itself: its ctest test must fail
-- with the assertion's message and traceback.
local function deep() expect_equal(1, 2, "the answer") end
testing.Frame()
deep()
