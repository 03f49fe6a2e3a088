#pragma once

#include <string>

#include "boot/MonoSingleton.h"
#include "engine/event.h"
#include "engine/routine.h"

namespace Runtime {

// The persistent app object's component: preloads the bundle manifest, starts the Lua game and
// forwards app events to it. It never takes a single-instance slot.
class AppMain : public Pattern::MonoSingleton<engine::Component> {
 public:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  engine::Routine Preload();
  void OnLowMemory();
  void OnOpenURL(const std::string& url);

 private:
  engine::Event<>::Token lowMemoryToken_ = 0;
  bool lowMemoryRegistered_ = false;
};

}  // namespace Runtime
