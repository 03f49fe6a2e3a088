#pragma once

#include "engine/event.h"

namespace Runtime {

// A switch's change notice: its listeners receive the new state.
class SwitchEvent : public engine::Event<bool> {
 public:
  SwitchEvent() : engine::Event<bool>("onSwitchChanged handler") {}
};

}  // namespace Runtime
