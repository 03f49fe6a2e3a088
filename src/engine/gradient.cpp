#include "engine/gradient.h"

#include <algorithm>

namespace engine {
namespace {

template <class Key>
void Sort(std::vector<Key>& keys) {
  for (auto& key : keys) key.time = std::clamp(key.time, 0.0f, 1.0f);
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// The two keys around `time` and how far it lies from the first to the second.
template <class Key>
float Between(const std::vector<Key>& keys, float time, const Key*& from, const Key*& to) {
  from = to = &keys.front();
  if (time <= keys.front().time) return 0;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    from = &keys[i - 1];
    to = &keys[i];
    if (time <= to->time) {
      float span = to->time - from->time;
      return span > 0 ? (time - from->time) / span : 1;
    }
  }
  from = to;
  return 0;
}

}  // namespace

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
  Sort(colorKeys);
  Sort(alphaKeys);
  colorKeys_ = std::move(colorKeys);
  alphaKeys_ = std::move(alphaKeys);
}

Color Gradient::Evaluate(float time) const {
  time = std::clamp(time, 0.0f, 1.0f);
  Color out;
  if (!colorKeys_.empty()) {
    const GradientColorKey *from, *to;
    float t = Between(colorKeys_, time, from, to);
    out = Color::Lerp(from->color, to->color, t);
  }
  out.a = 1;
  if (!alphaKeys_.empty()) {
    const GradientAlphaKey *from, *to;
    float t = Between(alphaKeys_, time, from, to);
    out.a = from->alpha + (to->alpha - from->alpha) * t;
  }
  return out;
}

}  // namespace engine
