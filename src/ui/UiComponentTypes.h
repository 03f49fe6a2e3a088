#pragma once

namespace Runtime {

// Registers the screen and capture components with the engine's type registry (once).
void RegisterUiComponentTypes();

}  // namespace Runtime
