#pragma once

#include <functional>
#include <string>

#include "engine/object.h"

namespace Runtime {

// Receives an object's animation events (the receivers below are what a clip's events name) and
// forwards each to the callback Lua set for its argument type; an event without one does nothing.
// Destruction clears the callbacks.
class LuaAnimationEventTrace : public engine::Component {
 public:
  using FloatCallback = std::function<void(float)>;
  using TextCallback = std::function<void(const std::string&)>;
  using IntCallback = std::function<void(int)>;

  void SetAnimationEventF(FloatCallback callback) { animationEventF = std::move(callback); }
  void SetAnimationEventS(TextCallback callback) { animationEventS = std::move(callback); }
  void SetAnimationEventI(IntCallback callback) { animationEventI = std::move(callback); }

  void OnHandleAnimationEventS(const std::string& arg) { Fire(animationEventS, arg); }
  void OnHandleAnimationEventI(int arg) { Fire(animationEventI, arg); }
  void OnHandleAnimationEventF(float arg) { Fire(animationEventF, arg); }

  void OnDestroy() override;

 private:
  // Through a copy: the callback may replace itself (or destroy this object) while it runs.
  template <class Callback, class Arg>
  static void Fire(const Callback& callback, const Arg& arg) {
    if (!callback) return;
    Callback call = callback;
    call(arg);
  }

  FloatCallback animationEventF;
  TextCallback animationEventS;
  IntCallback animationEventI;
};

}  // namespace Runtime
