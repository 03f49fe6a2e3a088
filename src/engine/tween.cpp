#include "engine/tween.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/graphic.h"
#include "engine/guard.h"
#include "engine/object.h"

namespace engine {

Tween::Tween(Apply apply, float duration, std::function<bool()> targetAlive)
    : apply_(std::move(apply)),
      duration_(duration < 0 ? 0 : duration),
      targetAlive_(std::move(targetAlive)) {}

Tween* Tween::SetEase(Ease ease) {
  ease_ = ease;
  return this;
}

Tween* Tween::SetLoops(int loops, LoopType type) {
  loops_ = loops;
  loopType_ = type;
  return this;
}

Tween* Tween::OnComplete(std::function<void()> callback) {
  onComplete_ = std::move(callback);
  return this;
}

Tween* Tween::OnKill(std::function<void()> callback) {
  onKill_ = std::move(callback);
  return this;
}

void Tween::Kill(bool complete) {
  if (!active_) return;
  if (complete) apply_(1.0f);
  End(complete);
}

void Tween::End(bool completed) {
  auto keep = shared_from_this();
  active_ = false;
  complete_ = completed;
  // Let go at the end: a script's callback may hold its own tween.
  auto onComplete = std::move(onComplete_);
  auto onKill = std::move(onKill_);
  onComplete_ = nullptr;
  onKill_ = nullptr;
  if (completed && onComplete) Guarded("tween completion", onComplete);
  if (onKill) Guarded("tween kill", onKill);
}

bool Tween::Advance(float dt) {
  if (!active_) return false;
  if (targetAlive_ && !targetAlive_()) {
    active_ = false;
    return false;
  }
  elapsed_ += dt;
  while (duration_ <= 0 || elapsed_ >= duration_) {
    elapsed_ = duration_ <= 0 ? 0 : elapsed_ - duration_;
    ++loopsDone_;
    bool backwards = loopType_ == LoopType::Yoyo && loopsDone_ % 2 == 0;
    if (loops_ >= 0 && loopsDone_ >= loops_) {
      apply_(Evaluate(ease_, backwards ? 0.0f : 1.0f));
      End(true);
      return false;
    }
    if (duration_ <= 0) break;
  }
  float t = duration_ <= 0 ? 1 : elapsed_ / duration_;
  bool backwards = loopType_ == LoopType::Yoyo && loopsDone_ % 2 == 1;
  apply_(Evaluate(ease_, backwards ? 1 - t : t));
  return true;
}

TweenPtr Tweens::To(Tween::Apply apply, float duration, std::function<bool()> targetAlive) {
  auto tween = std::make_shared<Tween>(std::move(apply), duration, std::move(targetAlive));
  tweens_.push_back(tween);
  return tween;
}

void Tweens::Update(float dt) {
  auto running = tweens_;
  for (auto& tween : running) tween->Advance(dt);
  std::erase_if(tweens_, [](const TweenPtr& tween) { return !tween->IsActive(); });
}

void Tweens::KillAll(bool complete) {
  auto running = std::move(tweens_);
  tweens_.clear();
  for (auto& tween : running) tween->Kill(complete);
}

namespace {

std::function<bool()> AliveTest(Component& component) {
  return [ref = Ref<Component>(&component)] { return static_cast<bool>(ref); };
}

std::function<bool()> AliveTest(GameObject& object) {
  return [ref = Ref<GameObject>(&object)] { return static_cast<bool>(ref); };
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

TweenPtr TweenField(GameObject& object, Vector3 Transform::*field, Vector3 to, float duration) {
  Vector3 from = object.transform().*field;
  return Engine::Get().tweens().To(
      [&object, field, from, to](float t) { object.transform().*field = Lerp(from, to, t); }, duration,
      AliveTest(object));
}

}  // namespace

TweenPtr DOColor(Graphic& graphic, Color to, float duration) {
  Color from = graphic.color();
  return Engine::Get().tweens().To(
      [&graphic, from, to](float t) { graphic.setColor(Color::Lerp(from, to, t)); }, duration,
      AliveTest(graphic));
}

TweenPtr DOFade(Graphic& graphic, float alpha, float duration) {
  Color to = graphic.color();
  to.a = alpha;
  return DOColor(graphic, to, duration);
}

TweenPtr DOLocalMove(GameObject& object, Vector3 to, float duration) {
  return TweenField(object, &Transform::localPosition, to, duration);
}

TweenPtr DOLocalRotate(GameObject& object, Vector3 to, float duration) {
  return TweenField(object, &Transform::localEulerAngles, to, duration);
}

TweenPtr DOScale(GameObject& object, Vector3 to, float duration) {
  return TweenField(object, &Transform::localScale, to, duration);
}

TweenPtr DOTo(const std::function<float()>& getter, std::function<void(float)> setter, float to,
              float duration) {
  float from = getter();
  return Engine::Get().tweens().To(
      [setter = std::move(setter), from, to](float t) { setter(from + (to - from) * t); }, duration);
}

}  // namespace engine
