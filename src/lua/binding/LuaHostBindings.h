#pragma once

namespace Runtime {

// Registers the host's bound classes (the namespaces `Runtime`, `Runtime.Encrypt`, `ZanuSDK` and
// the global ones of the card evaluator and the native interface) for the Lua states opened afterwards with
// engine::OpenLuaBinding. Called once at start-up, before the Lua environment is made; again it does nothing.
void RegisterLuaHostBindings();

}  // namespace Runtime
