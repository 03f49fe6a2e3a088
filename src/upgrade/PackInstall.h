#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Runtime {

// Moves every regular file lying directly inside `from` into `to` under the same name, replacing
// what is there; sub-directories of `from` are left alone. The file named `lastName` (the pack's
// manifest) moves after all the others. Each move is a rename within one file system, so a reader
// of `to` sees either the old file or the whole new one, and an install cut short leaves the old
// manifest over whatever files it reached: a later boot takes the pack for not installed.
// Throws std::filesystem::filesystem_error at the first file that cannot be moved.
void InstallTopLevelFiles(const std::filesystem::path& from, const std::filesystem::path& to,
                          const std::string& lastName);

// Why the unpacked pack in `unpacked` must not be installed, or empty text when it may: a pack
// brings the manifest `manifestName` of the version it was fetched for, readable, and with the
// resource version `expectedResVer` when that is given. Without it the old manifest would stay
// in force over the new files and the pack would be fetched again on every boot.
std::string PackManifestProblem(const std::filesystem::path& unpacked, const std::string& manifestName,
                                const std::optional<std::string>& expectedResVer);

}  // namespace Runtime
