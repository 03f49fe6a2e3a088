-- Tweens started from Lua, on the manual clock.
local Vector3 = engine.Vector3
local go = GameObject.Create("Tweened")
local transform = go.transform

-- A transform tween with an ease, completed once, its callbacks in order.
local trace = {}
local tween = transform:DOLocalMove(Vector3.new(10, 0, 0), 2)
local same = tween:SetEase(engine.Ease.Linear):OnComplete(function() trace[#trace + 1] = "complete" end)
expect_equal(tween, same, "settings chain on the same tween")
tween:OnKill(function() trace[#trace + 1] = "kill" end)
testing.Frame(0.5)
expect_equal(2.5, transform.localPosition.x)
assert(tween:IsActive())
testing.Frame(1.5)
expect_equal(Vector3.new(10, 0, 0), transform.localPosition)
expect_equal("complete,kill", table.concat(trace, ","))
assert(not tween:IsActive() and tween:IsComplete())
testing.Frame(1)
expect_equal("complete,kill", table.concat(trace, ","), "a tween completes once")

-- The ease shapes the path: OutQuad is past the middle at half time.
transform:DOScale(Vector3.new(3, 3, 3), 1):SetEase(engine.Ease.OutQuad)
testing.Frame(0.5)
expect_equal(2.5, transform.localScale.x)

-- Any number through a getter and a setter; Kill stops it where it is, Kill(true) at its end.
local value = 4
local done = false
local counter = engine.DOTween.To(function() return value end, function(v) value = v end, 8, 4)
counter:SetEase(engine.Ease.Linear):OnComplete(function() done = true end)
testing.Frame(1)
expect_equal(5, value)
counter:Kill()
testing.Frame(1)
expect_equal(5, value)
assert(not done and not counter:IsActive() and not counter:IsComplete())
local jumped = engine.DOTween.To(function() return value end, function(v) value = v end, 0, 10)
jumped:OnComplete(function() done = true end):Kill(true)
expect_equal(0, value)
assert(done)

-- Loops, yoyo: there and back.
local rotated = GameObject.Create("Rotated")
rotated.transform:DOLocalRotate(Vector3.new(0, 0, 90), 1):SetEase(engine.Ease.Linear):SetLoops(2, engine.LoopType.Yoyo)
testing.Frame(1)
expect_equal(90, rotated.transform.localEulerAngles.z)
testing.Frame(1)
expect_equal(0, rotated.transform.localEulerAngles.z)

-- A graphic's colour and fade.
local faded = GameObject.Create("Faded"):AddComponent("engine.Image")
local tinted = GameObject.Create("Tinted"):AddComponent("engine.Image")
faded.color = engine.Color.new(1, 1, 1, 1)
tinted.color = engine.Color.new(1, 1, 1, 1)
faded:DOFade(0, 1):SetEase(engine.Ease.Linear)
tinted:DOColor(engine.Color.new(0, 1, 1, 1), 1):SetEase(engine.Ease.Linear)
testing.Frame(0.5)
expect_equal(engine.Color.new(1, 1, 1, 0.5), faded.color)
expect_equal(engine.Color.new(0.5, 1, 1, 1), tinted.color)

-- A tween whose target is destroyed ends silently; a failing callback is logged.
local gone = GameObject.Create("Gone")
local silent = gone.transform:DOScale(Vector3.new(2, 2, 2), 1):OnComplete(function() error("not called") end)
GameObject.DestroyImmediate(gone)
testing.ClearLog()
testing.Frame(2)
assert(not silent:IsActive() and not silent:IsComplete())
transform:DOScale(Vector3.new(1, 1, 1), 0.1):OnComplete(function() error("completion broke") end)
testing.Frame(1)
assert(testing.ErrorLog():find("completion broke", 1, true), testing.ErrorLog())

-- KillAll ends every tween.
local pending = transform:DOLocalMove(Vector3.new(0, 0, 0), 5)
engine.DOTween.KillAll()
assert(not pending:IsActive())
expect_error("bad argument #1 to 'SetEase' (expected integer, got string)", function() pending:SetEase("fast") end)
