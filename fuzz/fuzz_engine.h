#pragma once

#include <functional>

#include "engine/routine_host.h"

namespace fuzz {

// The engine for the targets that load assets or run routines: made once, on a manual clock, with
// its folders in the scratch folder and the log silenced (every refused input is logged).
void StartEngine();

// Advances the clock a frame's time and runs the frame, which is where destroyed objects go.
void RunFrame();

// Starts `routine` on the engine and runs frames until it ends, at most `frames` of them; false
// when it is still running then.
bool RunToEnd(engine::Routine routine, int frames);

}  // namespace fuzz
