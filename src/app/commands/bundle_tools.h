#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

namespace app {

// The publishers' bundle tools. Each throws std::runtime_error saying what is wrong, and writes
// nothing then. Bundles are written whole and atomically, and the same input always gives the
// same bytes.

// Every file below `dir` becomes an asset named by its path relative to `dir` ("ui/login.json"):
// ".json" files templates (each must be a JSON object), ".png" and ".jpg" textures (each must
// decode), anything else text. The bundle is named after `output`'s file name, which ends with
// ".unity3d"; `output` itself is left out when it lies in `dir`. Returns the number of assets.
std::size_t PackBundle(const std::filesystem::path& dir, const std::filesystem::path& output);

// The manifest bundle `output` ("Android.unity3d"), whose one asset "AssetBundleManifest" holds the
// dependency table given as "NAME=DEP,DEP" (or "NAME", "NAME=" for none); a dependency not given
// a table of its own has none. Refuses a cycle, a name given twice, and names that are not bare
// file names ending with ".unity3d".
void WriteManifestBundle(const std::vector<std::string>& specs, const std::filesystem::path& output);

// Prints the bundle's name, each asset's path, type and size, and each manifest's dependencies.
void ListBundle(const std::string& file, std::ostream& out);

// A bundle file name as the tools take it: bare, ending with ".unity3d". Throws std::runtime_error.
void CheckBundleFileName(const std::string& name);

// `cardshell bundle pack DIR -o NAME.unity3d`, `cardshell bundle manifest -o Android.unity3d
// NAME=DEP,DEP ...`, `cardshell bundle list FILE`.
void AddBundleCommand(CLI::App& root);

}  // namespace app
