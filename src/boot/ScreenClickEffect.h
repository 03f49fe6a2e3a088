#pragma once

#include "engine/object.h"

namespace Runtime {

// The tap effect's place on the app object, where the hand-over attaches it. It does nothing: the
// engine has no pointer input to tap with (the demo's "common_prefabs.unity3d" holds the template).
class ScreenClickEffect : public engine::Component {};

}  // namespace Runtime
