#pragma once

#include <CLI/CLI.hpp>

namespace app {

// A number no lower than `lowest`; the message says the bound as written ("must be 0 or more, not -1").
CLI::Validator AtLeast(double lowest);

// A platform name the engine knows, in any letter case (the remote document's keys are lower case).
CLI::Validator PlatformName();

// An output file name: "-" (standard output) is refused, as the command writes its file whole,
// by renaming it into place.
CLI::Validator OutputFile();

}  // namespace app
