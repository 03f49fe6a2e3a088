-- Helpers of the Lua tests (run before each *_test.lua, after the `testing` table is made).

-- Calls f and checks that it fails with a message containing `text` (plain text, not a pattern).
function expect_error(text, f, ...)
  local ok, message = pcall(f, ...)
  assert(not ok, "expected an error containing: " .. text)
  message = tostring(message)
  assert(message:find(text, 1, true), "expected an error containing: " .. text .. "\n got: " .. message)
  return message
end

function expect_equal(expected, actual, what)
  if expected ~= actual then
    error((what or "value") .. ": expected " .. tostring(expected) .. ", got " .. tostring(actual), 2)
  end
end

-- Checks that the list holds `item`.
function expect_contains(item, list, what)
  for _, value in ipairs(list) do
    if value == item then return end
  end
  error((what or "list") .. ": expected to hold " .. tostring(item) .. ", got {" .. table.concat(list, ", ") .. "}", 2)
end

GameObject = engine.GameObject

-- A rectangle of `size` at `position` (from the centre of its parent) under `parent`, with an
-- Image, so that it takes hits.
function ui_box(name, parent, size, position)
  local object = GameObject.Create(name, parent)
  object.transform.sizeDelta = size
  object.transform.anchoredPosition = position or engine.Vector2.new()
  object:AddComponent("engine.Image")
  return object
end
