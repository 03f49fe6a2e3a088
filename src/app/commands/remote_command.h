#pragma once

#include <CLI/CLI.hpp>

namespace app {

// `cardshell remote FILE [--appid ID] [--build N] [--status S] [--store_url U] ...
// [--res_url U] [--langs lang_list.json] [--version version.json]`: writes or updates the remote
// configuration document from its parts (see remote_document.h), refusing a result the boot could
// not read.
void AddRemoteCommand(CLI::App& root);

}  // namespace app
