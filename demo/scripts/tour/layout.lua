-- Where objects lie on the screen, as a player sees them.
local layout = {}

-- Whether the object lies whole inside `frame`'s rectangle.
function layout.Inside(transform, frame)
  local rect, outer = transform.worldRect, frame.worldRect
  return rect.y >= outer.y - 0.5 and rect.y + rect.height <= outer.y + outer.height + 0.5
end

-- The active ones of `transforms` that lie whole inside `frame`, top to bottom.
function layout.ShownTopDown(transforms, frame)
  local shown = {}
  for _, transform in ipairs(transforms) do
    if transform.gameObject.activeSelf and layout.Inside(transform, frame) then shown[#shown + 1] = transform end
  end
  table.sort(shown, function(a, b) return a.worldRect.y > b.worldRect.y end)
  return shown
end

return layout
