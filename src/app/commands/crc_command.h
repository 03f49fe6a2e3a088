#pragma once

#include <CLI/CLI.hpp>

namespace app {

// `cardshell crc FILE...`: prints "CRC SIZE PATH" per file, the CRC as the manifests store it.
void AddCrcCommand(CLI::App& root);

}  // namespace app
