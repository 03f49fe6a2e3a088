#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/easing.h"
#include "engine/math.h"

namespace engine {

class GameObject;
class Graphic;

enum class LoopType { Restart, Yoyo };

// One running tween. Settings return the tween so they chain: tween->SetEase(...)->OnComplete(...).
class Tween : public std::enable_shared_from_this<Tween> {
 public:
  using Apply = std::function<void(float eased)>;

  Tween(Apply apply, float duration, std::function<bool()> targetAlive);

  Tween* SetEase(Ease ease);
  // loops < 0 repeats forever.
  Tween* SetLoops(int loops, LoopType type = LoopType::Restart);
  // A callback that throws is logged; the tween still ends and the frame goes on. Both callbacks
  // are let go once the tween has ended, with whatever they hold.
  Tween* OnComplete(std::function<void()> callback);
  Tween* OnKill(std::function<void()> callback);

  // Ends the tween; with complete it first jumps to the end and calls the completion callback.
  void Kill(bool complete = false);
  bool IsActive() const { return active_; }
  bool IsComplete() const { return complete_; }

  // Advances by dt seconds; false once the tween has ended.
  bool Advance(float dt);

 private:
  void End(bool completed);

  Apply apply_;
  float duration_;
  std::function<bool()> targetAlive_;
  Ease ease_ = Ease::OutQuad;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  int loopsDone_ = 0;
  float elapsed_ = 0;
  bool active_ = true;
  bool complete_ = false;
  std::function<void()> onComplete_;
  std::function<void()> onKill_;
};

using TweenPtr = std::shared_ptr<Tween>;

// The tweens of the engine, advanced once per frame by game time. A tween whose target is
// destroyed ends silently.
class Tweens {
 public:
  TweenPtr To(Tween::Apply apply, float duration, std::function<bool()> targetAlive = {});
  void Update(float dt);
  void KillAll(bool complete = false);
  std::size_t active() const { return tweens_.size(); }

 private:
  std::vector<TweenPtr> tweens_;
};

// The common tweens, from the target's value at the call to `to`.
TweenPtr DOColor(Graphic& graphic, Color to, float duration);
TweenPtr DOFade(Graphic& graphic, float alpha, float duration);
TweenPtr DOLocalMove(GameObject& object, Vector3 to, float duration);
TweenPtr DOLocalRotate(GameObject& object, Vector3 to, float duration);
TweenPtr DOScale(GameObject& object, Vector3 to, float duration);
// Any value, read once through `getter` and written through `setter` on every step.
TweenPtr DOTo(const std::function<float()>& getter, std::function<void(float)> setter, float to,
              float duration);

}  // namespace engine
