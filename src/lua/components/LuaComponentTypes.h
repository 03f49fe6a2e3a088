#pragma once

namespace Runtime {

// Registers the Lua-bound component types (LuaBehaviour with its authored fields, LuaCoroutineRunner,
// LuaUIObject, LuaAnimationEventTrace) with the engine's type registry, so templates and Lua
// (AddComponent) can make them; again it does nothing.
void RegisterLuaComponentTypes();

}  // namespace Runtime
