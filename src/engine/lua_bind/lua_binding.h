#pragma once

#include <lua.hpp>

namespace engine {

// The binding of host objects to Lua. To give a state the binding (the engine's Lua state, once
// its libraries are open):
//
//   engine::OpenLuaBinding(L);
//
// It registers the engine's bound classes (once per process) and sets every bound class's table
// into L's globals under its full name: the engine's under the namespace table `engine`
// (`engine.GameObject.Find("Canvas")`, `engine.Time.deltaTime`, `engine.Vector3.new(1, 2, 3)`),
// the host's under theirs (`Runtime.LocalizationManager.Get(text)`), and `EngineObjectExtention`
// in the globals. Libraries above the engine register their classes before the states they
// serve are opened (the app's `Runtime::RegisterLuaHostBindings()`). Engine objects: lua_object.h;
// binding a type: lua_class_builder.h; callbacks: lua_callback.h.
void OpenLuaBinding(lua_State* L);

// Registers the engine's own bound classes; again does nothing.
void RegisterEngineLuaBindings();

// The periodic tick of the binding (driven by the scripted components, at most once a second):
// a step of Lua's collector, which finalizes the handles Lua dropped. Handles the C++ side drops
// (LuaRef, callbacks) are given back to Lua at once on the main thread, or on the next frame from
// another thread, so the tick has nothing of theirs to do.
void LuaBindingTick(lua_State* L);

}  // namespace engine
