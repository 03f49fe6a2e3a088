#include "engine/easing.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;

float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
  if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
  return t -= 2.625f / d, n * t * t + 0.984375f;
}

// In/out shapes built from an "in" curve: out(t) = 1 - in(1 - t), in-out joins the two halves.
template <class F>
float Out(F in, float t) {
  return 1 - in(1 - t);
}
template <class F>
float InOut(F in, float t) {
  return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

float InSine(float t) { return 1 - std::cos(t * kPi / 2); }
float InPow(float t, int n) { return std::pow(t, static_cast<float>(n)); }
float InExpo(float t) { return t == 0 ? 0 : std::pow(2.0f, 10 * t - 10); }
float InCirc(float t) { return 1 - std::sqrt(1 - t * t); }
float InElastic(float t) {
  if (t == 0 || t == 1) return t;
  return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
}
float InBack(float t) { return (kBack + 1) * t * t * t - kBack * t * t; }
float InBounce(float t) { return 1 - OutBounce(1 - t); }

float ByFamily(int family, float t) {
  switch (family) {
    case 0:
      return InSine(t);
    case 1:
      return InPow(t, 2);
    case 2:
      return InPow(t, 3);
    case 3:
      return InPow(t, 4);
    case 4:
      return InPow(t, 5);
    case 5:
      return InExpo(t);
    case 6:
      return InCirc(t);
    case 7:
      return InElastic(t);
    case 8:
      return InBack(t);
    default:
      return InBounce(t);
  }
}

}  // namespace

float Evaluate(Ease ease, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  if (ease == Ease::Linear) return t;
  int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
  int family = index / 3;
  auto in = [family](float x) { return ByFamily(family, x); };
  switch (index % 3) {
    case 0:
      return in(t);
    case 1:
      return Out(in, t);
    default:
      return InOut(in, t);
  }
}

}  // namespace engine
