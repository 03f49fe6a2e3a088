#pragma once

#include <filesystem>
#include <string>

namespace app {

// Writes what a new publisher starts from: `dir`/"app", a minimal app directory (resource version
// 1.0.0, a one-script game in bundles, its own freshly made script key) whose configuration points
// at `url`, and `dir`/"site", the server tree for `url` with one update ready (1.0.0 to 1.0.1: the
// changed script bundle in a pack made from the difference), the language packs, and the remote
// document; a README.txt in each says what lies there. Throws std::runtime_error, writing
// nothing, when either folder exists already and is not empty.
void WriteStarter(const std::filesystem::path& dir, const std::string& url);

}  // namespace app
