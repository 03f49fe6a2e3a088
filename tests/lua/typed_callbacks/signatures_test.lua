-- Lua functions as typed C++ callbacks, of each signature the host uses, through the C++ side
-- only a test has (testing.Call_*: run by the gtest runner, not by `cardshell lua`).
local got = {}
testing.Call_Void(function(...) got.void = select("#", ...) end)
testing.Call_Bool(function(b) got.bool = b end, true)
testing.Call_Float(function(x) got.float = x end, 0.5)
testing.Call_Int(function(i) got.int = i end, 7)
testing.Call_Text(function(s) got.text = s end, "tex\0t")
testing.Call_TextText(function(a, b) got.texts = a .. "|" .. b end, "a", "b")
testing.Call_Double(function(d) got.double = d end, 0.25)
expect_equal(0, got.void)
expect_equal(true, got.bool)
expect_equal(0.5, got.float)
expect_equal(7, got.int)
expect_equal("tex\0t", got.text)
expect_equal("a|b", got.texts)
expect_equal(0.25, got.double)
expect_equal(5.5, testing.Call_DoubleDoubleToDouble(function(a, b) return a + b end, 2, 3.5))

-- A result round trip through std::function<bool(int)>.
expect_equal(true, testing.Call_IntToBool(function(n) return n % 2 == 0 end, 4))
expect_equal(false, testing.Call_IntToBool(function(n) return n % 2 == 0 end, 3))
-- A result of the wrong kind reads as the default (and a boolean as Lua's truth).
expect_equal(0, testing.Call_DoubleDoubleToDouble(function() return "many" end, 1, 2))
expect_equal(false, testing.Call_IntToBool(function() end, 1))
expect_error("bad argument #1 to 'Call_Int' (expected function, got number)", function() testing.Call_Int(5, 1) end)

-- An error inside a callback is logged with its traceback; the caller goes on.
testing.ClearLog()
local function failing_listener() error("listener broke") end
expect_equal(false, testing.Call_IntToBool(function() failing_listener() end, 1))
local log = testing.ErrorLog()
assert(log:find("Lua callback failed:", 1, true), log)
assert(log:find("listener broke", 1, true), log)
assert(log:find("stack traceback:", 1, true), log)
assert(log:find("failing_listener", 1, true), "the traceback names the function\n" .. log)

