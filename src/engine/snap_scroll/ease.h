#pragma once

namespace engine::snap_scroll {

// The snapping views' easing curves, numbered as their callers number them (scripts pass the
// integers); each is the engine's curve of the same name.
enum class Ease {
  Linear,
  InBack,
  InBounce,
  InCirc,
  InCubic,
  InElastic,
  InExpo,
  InQuad,
  InQuart,
  InQuint,
  InSine,
  OutBack,
  OutBounce,
  OutCirc,
  OutCubic,
  OutElastic,
  OutExpo,
  OutQuad,
  OutQuart,
  OutQuint,
  OutSine,
  InOutBack,
  InOutBounce,
  InOutCirc,
  InOutCubic,
  InOutElastic,
  InOutExpo,
  InOutQuad,
  InOutQuart,
  InOutQuint,
  InOutSine,
};

// `ease` itself; throws std::invalid_argument for a value the enumeration does not name.
Ease CheckedEase(Ease ease);

// Eased progress for linear progress t in [0, 1]. A value the enumeration does not name eases
// linearly.
float Evaluate(Ease ease, float t);

}  // namespace engine::snap_scroll
