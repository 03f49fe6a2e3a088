#pragma once

#include <CLI/CLI.hpp>
#include <iosfwd>
#include <string>
#include <vector>

namespace app {

// What every subcommand's --help ends with: its example (set by the command as its footer,
// "Example: ..."), then the exit statuses. `run` names its own outcomes in its footer.
constexpr const char* kExitStatusHelp =
    "Exit status: 0 done, 1 failed (the reason on standard error), 2 usage error.";

// Adds --version to the root and the exit statuses to every command's help.
void ApplyConventions(CLI::App& root, const std::string& version);

// Throws CLI::ExtrasError naming a word that stands where a subcommand must be and is none, with
// the valid ones (the parser alone would report that a subcommand is missing).
void CheckSubcommands(const CLI::App& root, const std::vector<std::string>& args);

// Prints what a parse error needs and returns the exit status: help and version 0, a command's own
// failure its status, any usage error 2 (with the valid subcommands or options).
int ExitStatusOf(const CLI::App& root, const CLI::ParseError& error, std::ostream& out, std::ostream& err);

// Parses the command line and runs the chosen command; returns the exit status.
int RunCommandLine(CLI::App& root, int argc, char** argv);

}  // namespace app
