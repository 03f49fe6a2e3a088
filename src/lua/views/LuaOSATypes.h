#pragma once

namespace Runtime {

// Registers the Lua-driven recycling adapters with the engine's type registry, with the kit's
// list parameters (and the grid's) as properties (again it does nothing).
void RegisterLuaOSATypes();

}  // namespace Runtime
