#pragma once

#include "engine/object.h"

namespace Runtime {

// The tap effect's place on the app object, where the hand-over attaches it. It does nothing: the
// engine has no pointer input to tap with and no bundle loads the effect's template.
class ScreenClickEffect : public engine::Component {};

}  // namespace Runtime
