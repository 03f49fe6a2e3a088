#pragma once

#include <string>

#include "engine/routine.h"

struct lua_State;

namespace Runtime {

// The Lua environment of the game and the host's calls into it. The environment is the engine's
// Lua state (closed when the engine is replaced), prepared here with the libraries and modules.
class LuaEngine {
 public:
  // The environment; null before InitLuaEnv (in the current engine).
  static lua_State* LuaEnv();
  // The boot routine the app object runs once: creates the environment and reports that the boot
  // has entered the game. No script runs yet: the entry script "main" is not loaded.
  static engine::Routine Initilize();
  // Creates and prepares the environment; does nothing when it exists.
  static void InitLuaEnv();
  static void RunMain() { InitLuaEnv(); }
  static void LoadAllHotfix() {}
  // Hands an app event to the Lua global "on_handle_internal_event"; dropped while there is no
  // environment or no such function.
  static void FireEvent(const std::string& eventName, const std::string& extraParams);
};

}  // namespace Runtime
