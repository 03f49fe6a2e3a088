#include "boot/BootOutcome.h"

namespace Runtime {

engine::Event<const BootOutcome&>& BootOutcomes() {
  static engine::Event<const BootOutcome&> outcomes;
  return outcomes;
}

}  // namespace Runtime
