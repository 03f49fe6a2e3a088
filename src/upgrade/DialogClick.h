#pragma once

#include <functional>

#include "engine/button.h"
#include "engine/object.h"

namespace Runtime {

// A dialog button's click: removes the dialog, then runs `action` (when set). A missing button
// gets nothing.
void AddDismissingClick(engine::Button* button, engine::GameObject* dialog, std::function<void()> action);

}  // namespace Runtime
