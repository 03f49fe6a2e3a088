-- Lua functions as typed C++ callbacks, of each signature the host uses.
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

-- Button clicks reach Lua listeners; an error in one is logged and the frame goes on.
local go = GameObject.Create("Button")
local button = go:AddComponent("engine.Button")
local clicks = 0
local function count() clicks = clicks + 1 end
button.onClick:AddListener(count)
button.onClick:AddListener(function() error("click handler broke") end)
testing.ClearLog()
assert(button:Click())
expect_equal(1, clicks)
assert(testing.ErrorLog():find("click handler broke", 1, true))
button.onClick:RemoveListener(count)
button:Click()
expect_equal(1, clicks, "a removed listener is not called")
button.onClick:RemoveAllListeners()
testing.ClearLog()
button.onClick:Invoke()
expect_equal("", testing.ErrorLog())
testing.Frame()

-- A slider's listener gets the new value.
local slider = go:AddComponent("engine.Slider")
local value
slider.onValueChanged:AddListener(function(v) value = v end)
slider.value = 0.75
expect_equal(0.75, value)

-- A callback the C++ side drops gives its function back to Lua's collector.
local weak = setmetatable({}, {__mode = "v"})
do
  local f = function() end
  weak[1] = f
  testing.Hold(f)
end
collectgarbage()
assert(weak[1], "held from C++")
testing.CallHeld()
testing.Drop()
collectgarbage()
assert(weak[1] == nil, "released once C++ dropped it")

-- A listener may destroy its own button; the others of that click still run, and the button then
-- reads as absent.
local doomed = GameObject.Create("Doomed")
local doomedButton = doomed:AddComponent("engine.Button")
local after = false
doomedButton.onClick:AddListener(function() GameObject.DestroyImmediate(doomed) end)
doomedButton.onClick:AddListener(function() after = true end)
testing.ClearLog()
doomedButton:Click()
assert(after, "the next listener ran")
assert(doomedButton:IsNull())
expect_equal("", testing.ErrorLog())
expect_error("the object of type engine.Button has been destroyed", function()
  doomedButton.onClick:AddListener(print)
end)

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
