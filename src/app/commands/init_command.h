#pragma once

#include <CLI/CLI.hpp>

namespace app {

// `cardshell init DIR [--url URL]`: writes DIR/app and DIR/site (see starter_site.h).
void AddInitCommand(CLI::App& root);

}  // namespace app
