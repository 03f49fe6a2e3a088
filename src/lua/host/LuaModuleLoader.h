#pragma once

struct lua_State;

namespace Runtime {

// Installs the host's module loader among the environment's searchers, right after the built-in
// modules: `require("a.b")` reads the script "a/b" through LuaEngine::LoadLuaFile and
// CryptUtil::DeCryptToBytes, so protected and plain scripts load alike. A script that is absent,
// or empty, is not found here and the later searchers are asked.
void AddModuleLoader(lua_State* L);

}  // namespace Runtime
