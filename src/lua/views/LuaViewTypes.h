#pragma once

namespace Runtime {

// Registers the Lua-driven views and their cells with the engine's type registry (again it does
// nothing).
void RegisterLuaViewTypes();

}  // namespace Runtime
