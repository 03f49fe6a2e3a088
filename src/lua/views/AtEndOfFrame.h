#pragma once

#include <functional>

#include "engine/routine.h"

namespace Runtime {

// A routine that runs `step` at the end of the current frame.
engine::Routine AtEndOfFrame(std::function<void()> step);

}  // namespace Runtime
