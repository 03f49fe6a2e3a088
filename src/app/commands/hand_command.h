#pragma once

#include <CLI/CLI.hpp>

namespace app {

// "hand eval" and "hand strength": the card evaluator for content authors.
void AddHandCommand(CLI::App& root);

}  // namespace app
