#pragma once

struct lua_State;

namespace Runtime {

// Installs the host's module loader among the environment's searchers, right after the built-in
// modules: `require("a.b")` reads the script "a/b" through LuaEngine::LoadLuaFile and ReadScript
// (the decrypt-only form, so protected and plain scripts load alike, or the signed form when the
// build settings require it). A script that is absent, or empty, is not found here and the later
// searchers are asked; when signed scripts are required, an absent one ends the `require` with an
// error instead, so Lua's file searchers never run an unchecked file.
void AddModuleLoader(lua_State* L);

}  // namespace Runtime
