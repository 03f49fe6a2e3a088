#pragma once

#include <CLI/CLI.hpp>
#include <string>

namespace app {

// The shipped command is two executables. The front (bin/cardshell) runs the content tools itself
// and links only what they use; the runtime, in the nearest lib/cardshell above the front, holds
// every command, with the engine, Lua, the web client, protobuf and the JVM's bridge. A tool's run
// never loads those libraries, and a command of the runtime costs one exec more.
// Adds the runtime's command `name` (with its summary) to the front's root. Every argument after
// it, --help included, is the runtime's: choosing it replaces this process by the runtime on the
// same command line `argv`, so its output, signals and exit status are the runtime's own.
void AddHandedOverCommand(CLI::App& root, const std::string& name, char** argv);

}  // namespace app
