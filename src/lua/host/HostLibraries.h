#pragma once

struct lua_State;

namespace Runtime {

// Opens the standard libraries and registers the built-in modules ("pb", "protoc", "cjson") in a new
// environment. In the host, os.exit asks the app to quit as the engine's quit does (the app ends
// after the current frame): a game script never ends the process under its host.
void OpenHostLibraries(lua_State* L);

}  // namespace Runtime
