#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/commands/pack_base.h"
#include "upgrade/AssetObj.h"
#include "upgrade/VersionInfoObj.h"

namespace app {

// Builds `outDir`/FROM_TO.zip from the top-level files of `dir`, which must hold the new
// version.json (of resource version `to`), and returns the pack's manifest entry. With the old
// version's manifest in `from`, only the files that differ from it (as the boot's comparison
// decides) and the new version.json are packed. The pack itself and the files in `leaveOut` (other
// output of the command) are not packed when they lie in `dir`. Entries are sorted by name and
// dated ReproducibleEntryTime(), so the same files give the same pack.
Runtime::AssetObj BuildPack(const std::filesystem::path& dir, const PackBase& from, const std::string& to,
                            const std::filesystem::path& outDir,
                            const std::vector<std::filesystem::path>& leaveOut = {});

// A manifest file read; std::runtime_error naming the file when it cannot be read or parsed.
Runtime::VersionInfoObj ReadManifest(const std::filesystem::path& path);

// Adds `pack` to the manifest's assets, in place of any entry of the same name.
void PutPackEntry(Runtime::VersionInfoObj& manifest, const Runtime::AssetObj& pack);

// `cardshell pack DIR --from OLD_MANIFEST_OR_DIR_OR_VERSION [--to NEW] -o OUTDIR [--manifest FILE]`.
void AddPackCommand(CLI::App& root);

}  // namespace app
