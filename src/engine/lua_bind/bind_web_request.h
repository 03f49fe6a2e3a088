#pragma once

namespace engine {

// engine.WebRequest, the web client's requests in Lua. Part of the web backend (engine_web), so the
// core binds no backend: the libraries above the engine register it with their own classes
// (Runtime::RegisterLuaHostBindings), before the states they serve are opened. Again: nothing.
void RegisterWebLuaBindings();

}  // namespace engine
