#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <utility>
#include <vector>

namespace app {

// A number no lower than `lowest`; the message says the bound as written ("must be 0 or more, not -1").
CLI::Validator AtLeast(double lowest);

// A platform name the engine knows, in any letter case (the remote document's keys are lower case).
CLI::Validator PlatformName();

// One of the named values of an enum option, in any letter case, handed on as its number; the help
// and the message list the names alone ("must be now, later or close, not soon"), and a number
// is not taken for a name.
CLI::Validator NamedChoice(const std::vector<std::pair<std::string, int>>& choices);

// An output file name: "-" (standard output) is refused, as the command writes its file whole,
// by renaming it into place.
CLI::Validator OutputFile();

}  // namespace app
