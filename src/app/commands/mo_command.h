#pragma once

#include <CLI/CLI.hpp>

namespace app {

// `cardshell mo dump FILE`: prints the catalogue as {"headers": {...}, "translations": {...}}.
void AddMoCommand(CLI::App& root);

}  // namespace app
