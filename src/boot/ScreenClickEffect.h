#pragma once

#include "engine/object.h"

namespace Runtime {

// Plays a short effect at every tap, on top of the UI, in every scene. The effect itself comes
// with the tap-effect assets; until they are loaded the component only stands on the app object.
class ScreenClickEffect : public engine::Component {};

}  // namespace Runtime
