/*
 * Registers the engine's classes once per process, then gives each opened Lua state their tables.
 */
#include "engine/lua_bind/lua_binding.h"

#include "engine/lua_bind/engine_bindings.h"
#include "engine/lua_bind/lua_object.h"

namespace engine {

void RegisterEngineLuaBindings() {
  static bool registered = false;
  if (registered) return;
  // Set before the bind calls, so a nested call returns at once.
  registered = true;
  BindObjects();
  BindTransform();
  BindValueTypes();
  BindTime();
  BindApplication();
  BindPlayerPrefs();
  BindSceneManager();
  BindAssets();
  BindControls();
  BindMaterial();
  BindRoutines();
  BindWaits();
  BindTweens();
  BindEventSystem();
  BindFonts();
  BindWebCam();
  BindView();
  BindEffects();
}

void OpenLuaBinding(lua_State* L) {
  RegisterEngineLuaBindings();
  OpenLuaClasses(L);
}

// Runs one small collector step, not a full collection.
void LuaBindingTick(lua_State* L) { lua_gc(L, LUA_GCSTEP, 0); }

}  // namespace engine
