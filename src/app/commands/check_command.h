#pragma once

#include <CLI/CLI.hpp>

namespace app {

// `cardshell check SITE [--app DIR]`: prints each problem of the site as "FILE: what" and exits 0
// only when there is none (site_check.h says what is checked).
void AddCheckCommand(CLI::App& root);

}  // namespace app
