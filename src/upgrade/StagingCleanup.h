#pragma once

#include <filesystem>
#include <string>

namespace Runtime {

// Removes what an install stopped after its manifest was in place (the app killed before its
// clean-up) leaves in the persistent directory `persistent`: the unpacking folder "unzipTemp",
// which every unpack makes anew, and each staged pack "{from}_{to}.zip" in "Temp" whose version
// `to` the installed resources (`installedResVer`) already have. A pack for a newer version stays,
// for the next download to resume; so do other files, and names that are not plain versions.
// Failures are logged; nothing is thrown.
void RemoveFinishedStaging(const std::filesystem::path& persistent, const std::string& installedResVer);

}  // namespace Runtime
