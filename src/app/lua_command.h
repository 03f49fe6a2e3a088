#pragma once

#include <CLI/CLI.hpp>

namespace app {

// `cardshell lua FILE [ARGS...]`: runs a Lua file in a fresh host environment.
void AddLuaCommand(CLI::App& root);

}  // namespace app
