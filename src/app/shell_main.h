#pragma once

#include <CLI/CLI.hpp>
#include <functional>

namespace app {

// The main of both executables around their commands: the root, the log sinks, the command-line
// conventions and the parse. Returns the exit status.
int ShellMain(int argc, char** argv, const std::function<void(CLI::App&)>& addCommands);

}  // namespace app
