#pragma once

#include <functional>

#include "engine/object.h"

namespace Runtime {

// Forwards a UI object's life to callbacks that Lua code sets on it: start (before the first frame
// update), destruction, each enabling and disabling, and every GUI pass. Setting a callback
// replaces the stored one (an empty one clears it); destruction keeps them all.
class LuaUIObject : public engine::Component {
 public:
  using Callback = std::function<void()>;

  LuaUIObject() { ReceiveGUI(); }

  void SetStartEvent(Callback callback) { startEvent = std::move(callback); }
  void SetDestroyEvent(Callback callback) { destroyEvent = std::move(callback); }
  void SetEnableEvent(Callback callback) { enableEvent = std::move(callback); }
  void SetDisableEvent(Callback callback) { disableEvent = std::move(callback); }
  void SetOnGUIEvent(Callback callback) { guiEvent = std::move(callback); }

  void Start() override { Fire(startEvent); }
  void OnDestroy() override { Fire(destroyEvent); }
  void OnEnable() override { Fire(enableEvent); }
  void OnDisable() override { Fire(disableEvent); }
  void OnGUI() override { Fire(guiEvent); }

 private:
  // Through a copy: the callback may replace itself (or destroy this object) while it runs.
  static void Fire(const Callback& callback) {
    if (!callback) return;
    Callback call = callback;
    call();
  }

  Callback startEvent, destroyEvent, enableEvent, disableEvent, guiEvent;
};

}  // namespace Runtime
