#pragma once

namespace Runtime {

// Registers the Lua-facing UI helpers' component types ("Runtime.TabMenu", whose `DefaultIndex`
// templates may set) before templates name them; again it does nothing.
void RegisterUIHelperTypes();

}  // namespace Runtime
