#pragma once

#include <CLI/CLI.hpp>

namespace app {

// `cardshell serve DIR [--host 127.0.0.1] [--port N] [--tls-cert F --tls-key F]`: serves DIR
// (app::ContentServer) until interrupted, printing its address and then each boot report.
void AddServeCommand(CLI::App& root);

}  // namespace app
