#pragma once

#include "engine/engine_object.h"
#include "engine/ref.h"

namespace Runtime {

// The engine's null test as the game asks it: absent, or an engine object that has been destroyed
// (a component also needs its scene object).
class EngineObjectExtention {
 public:
  static bool IsNull(const engine::Object* o) { return !engine::IsAlive(o); }
  template <class T>
  static bool IsNull(const engine::Ref<T>& o) {
    return !engine::IsAlive(o);
  }
};

}  // namespace Runtime
