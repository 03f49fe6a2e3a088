/*
 * Translates the snapping views' easing numbers into the engine's own curves through a table
 * indexed by enumerator value. CheckedEase rejects a bad number when a setting is stored, while
 * Evaluate tolerates one, so a bad value reaching an animation still moves it. Table and
 * enumeration must change together, since position is the only link between them.
 */
#include "engine/snap_scroll/ease.h"

#include <array>
#include <stdexcept>
#include <string>

#include "engine/easing.h"

namespace engine::snap_scroll {
namespace {

using Curve = engine::Ease;

// In this enumeration's order.
constexpr std::array kEngineCurves{
    Curve::Linear,       Curve::InBack,    Curve::InBounce,    Curve::InCirc,     Curve::InCubic,
    Curve::InElastic,    Curve::InExpo,    Curve::InQuad,      Curve::InQuart,    Curve::InQuint,
    Curve::InSine,       Curve::OutBack,   Curve::OutBounce,   Curve::OutCirc,    Curve::OutCubic,
    Curve::OutElastic,   Curve::OutExpo,   Curve::OutQuad,     Curve::OutQuart,   Curve::OutQuint,
    Curve::OutSine,      Curve::InOutBack, Curve::InOutBounce, Curve::InOutCirc,  Curve::InOutCubic,
    Curve::InOutElastic, Curve::InOutExpo, Curve::InOutQuad,   Curve::InOutQuart, Curve::InOutQuint,
    Curve::InOutSine,
};

// The cast to int keeps negative values negative, so both ends are checked: with 31 curves, 0 to
// 30 pass, -1 and 31 do not.
bool Named(snap_scroll::Ease ease) {
  auto index = static_cast<int>(ease);
  return index >= 0 && index < static_cast<int>(kEngineCurves.size());
}

}  // namespace

snap_scroll::Ease CheckedEase(snap_scroll::Ease ease) {
  if (!Named(ease)) throw std::invalid_argument("no easing " + std::to_string(static_cast<int>(ease)));
  return ease;
}

float Evaluate(snap_scroll::Ease ease, float t) {
  return engine::Evaluate(Named(ease) ? kEngineCurves[static_cast<std::size_t>(ease)] : Curve::Linear, t);
}

}  // namespace engine::snap_scroll
