/*
 * Drops the three callbacks at destruction, releasing whatever they captured.
 */
#include "lua/components/LuaAnimationEventTrace.h"

namespace Runtime {

void LuaAnimationEventTrace::OnDestroy() {
  animationEventF = nullptr;
  animationEventS = nullptr;
  animationEventI = nullptr;
}

}  // namespace Runtime
