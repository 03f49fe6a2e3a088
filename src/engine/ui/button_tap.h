#pragma once

#include "engine/button.h"

namespace engine {

// Presses `button` as a user would: a tap of the event system at the centre of its rectangle.
// Whether the tap clicked it (not when it is covered, hidden or not interactable).
bool TapButton(Button& button);

}  // namespace engine
